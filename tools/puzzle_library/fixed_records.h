#pragma once
// The records that every version of the library holds at the same places.

#include "tools/puzzle_library/sudoku_grid.h"

#include <vector>

namespace puzzle {

struct FixedRecord {
    int level;
    int id;
    Grid puzzle;
};

const std::vector<FixedRecord>& FixedRecords();

// Whether a level's record at `id` is one of the fixed records.
bool IsFixedRecord(int level, int id);

} // namespace puzzle
