#pragma once
// The figures of the library beside their targets: the spread of givens, how
// the records are solved, the removable givens (each of which could be removed
// alone, the solution staying unique), crowded and empty units, missing
// digits, and the forms the solutions take.

#include "tools/puzzle_library/record_facts.h"

#include <string>
#include <vector>

namespace puzzle {

struct FigureRow {
    std::string level; // "Easy", "Normal", "Hard", or "All" for the whole library
    std::string figure;
    std::string value;
    std::string target;
    bool meetsTarget;
};

// The figures of one level's table; `facts` holds its records by ID.
std::vector<FigureRow> LevelFigures(int level, const std::vector<RecordFacts>& facts);

// The figures of the solutions' forms over the whole library; `base` is the
// grid they are forms of.
std::vector<FigureRow> FormFigures(const std::vector<const RecordFacts*>& facts, const Grid& base);

} // namespace puzzle
