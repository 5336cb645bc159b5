#pragma once
// Records made to a given order: a number of givens, solvable by naked singles
// alone or needing hidden singles, with or without an empty unit or a missing
// digit, and enough givens that could be left out. The Easy and Normal tables
// are made this way.

#include "tools/puzzle_library/random_source.h"
#include "tools/puzzle_library/sudoku_grid.h"

#include <optional>

namespace puzzle {

struct RecordOrder {
    int givens = 0;
    bool needsHiddenSingles = false; // otherwise solvable by naked singles alone
    bool emptyUnit = false;
    bool eightDigits = false;
    int fullestUnitAllowed = 9;
    bool fullestUnitAtLimit = false; // some unit holds exactly fullestUnitAllowed givens
    int leastRemovable = 0;          // givens that could each be removed alone
    bool removableExactly = false;   // exactly leastRemovable of them
};

// One attempt at a record whose solution is `solution`; nothing when the
// attempt misses the order.
std::optional<Grid> TryMakeRecord(const Grid& solution, const RecordOrder& order,
                                  RandomSource& random);

// Attempts until one meets the order; the order must be one that can be met.
Grid MakeRecord(const Grid& solution, const RecordOrder& order, RandomSource& random);

} // namespace puzzle
