#pragma once
// What the givens of a puzzle look like, apart from whether it can be solved:
// how many there are, how they fill the units, which digits they hold and
// whether their pattern is symmetric.

#include "tools/puzzle_library/sudoku_grid.h"

namespace puzzle {

struct GivensShape {
    int givens = 0;
    int fullestUnit = 0; // most givens in one row, column or box
    bool hasEmptyUnit = false;
    int digitsPresent = 0; // how many of the nine digits occur among the givens
};

GivensShape DescribeGivens(const Grid& puzzle);

// True when the pattern of givens is unchanged by a rotation through 90 or 180
// degrees, a reflection left to right or top to bottom, or a reflection across
// either diagonal.
bool HasSymmetricPattern(const Grid& puzzle);

} // namespace puzzle
