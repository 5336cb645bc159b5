#pragma once
// A 9x9 grid as 81 digits in cell-index order (row * 9 + column), 0 for an
// empty cell, and the fixed geometry of rows, columns and boxes.

#include <array>
#include <cstdint>

namespace puzzle {

inline constexpr int kCells = 81;
inline constexpr int kUnits = 27; // 9 rows, then 9 columns, then 9 boxes
inline constexpr int kPeers = 20;

using Grid = std::array<std::uint8_t, kCells>;

// Bit d (1 to 9) set for every digit; the digit masks of the solvers.
inline constexpr std::uint16_t kAllDigits = 0x3FE;

constexpr int RowOf(int cell) {
    return cell / 9;
}
constexpr int ColumnOf(int cell) {
    return cell % 9;
}
constexpr int BoxOf(int cell) {
    return RowOf(cell) / 3 * 3 + ColumnOf(cell) / 3;
}

struct Geometry {
    int units[kUnits][9];       // the cells of each unit
    int unitsOfCell[kCells][3]; // row, column and box unit of each cell
    int peers[kCells][kPeers];  // the other cells sharing a unit with each cell
};

constexpr Geometry MakeGeometry() {
    Geometry g{};
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            g.units[i][j] = i * 9 + j;
            g.units[9 + i][j] = j * 9 + i;
            g.units[18 + i][j] = (i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3;
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        g.unitsOfCell[cell][0] = RowOf(cell);
        g.unitsOfCell[cell][1] = 9 + ColumnOf(cell);
        g.unitsOfCell[cell][2] = 18 + BoxOf(cell);
        int count = 0;
        for (int other = 0; other < kCells; ++other) {
            bool shares = RowOf(other) == RowOf(cell) || ColumnOf(other) == ColumnOf(cell) ||
                          BoxOf(other) == BoxOf(cell);
            if (other != cell && shares)
                g.peers[cell][count++] = other;
        }
    }
    return g;
}

inline constexpr Geometry kGeometry = MakeGeometry();

constexpr int CountGivens(const Grid& grid) {
    int count = 0;
    for (std::uint8_t value : grid)
        count += value != 0;
    return count;
}

} // namespace puzzle
