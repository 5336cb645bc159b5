/*
 * Measures how the givens of a puzzle lie on the grid without solving it. DescribeGivens counts
 * them by unit and by digit, while HasSymmetricPattern tests where they stand against six cell
 * maps. A grid without givens counts as symmetric.
 */
#include "tools/puzzle_library/givens_shape.h"

#include <algorithm>
#include <bit>

namespace puzzle {
namespace {

using CellMap = int (*)(int row, int column);

// Each map gives the index a cell is moved to; the quarter turn sends row 0, column 1 to cell 17
// (9 + 8). One quarter turn is enough, because a pattern kept by it is also kept by its reverse.
constexpr CellMap kSymmetries[] = {
    [](int row, int column) { return (8 - row) * 9 + (8 - column); }, // half turn
    [](int row, int column) { return column * 9 + (8 - row); },       // quarter turn
    [](int row, int column) { return row * 9 + (8 - column); },       // left to right
    [](int row, int column) { return (8 - row) * 9 + column; },       // top to bottom
    [](int row, int column) { return column * 9 + row; },             // main diagonal
    [](int row, int column) { return (8 - column) * 9 + (8 - row); }, // other diagonal
};

bool PatternKeptBy(const Grid& puzzle, CellMap map) {
    for (int cell = 0; cell < kCells; ++cell) {
        bool given = puzzle[cell] != 0;
        if (given != (puzzle[map(RowOf(cell), ColumnOf(cell))] != 0))
            return false;
    }
    return true;
}

} // namespace

GivensShape DescribeGivens(const Grid& puzzle) {
    GivensShape shape;
    shape.givens = CountGivens(puzzle);
    for (const auto& unit : kGeometry.units) {
        int inUnit = static_cast<int>(std::count_if(std::begin(unit), std::end(unit),
                                                    [&](int cell) { return puzzle[cell] != 0; }));
        shape.fullestUnit = std::max(shape.fullestUnit, inUnit);
        shape.hasEmptyUnit = shape.hasEmptyUnit || inUnit == 0;
    }
    unsigned digits = 0;
    for (std::uint8_t value : puzzle) {
        // Keeps the shift within the width of the mask. Givens 5, 5 and 7 set bits 5 and 7, so
        // repeats count once.
        if (value <= 9)
            digits |= 1u << value;
    }
    shape.digitsPresent = std::popcount(digits & kAllDigits);
    return shape;
}

bool HasSymmetricPattern(const Grid& puzzle) {
    return std::any_of(std::begin(kSymmetries), std::end(kSymmetries),
                       [&](CellMap map) { return PatternKeptBy(puzzle, map); });
}

} // namespace puzzle
