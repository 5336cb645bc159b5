/*
 * Converts between grids and text, where ParseGrid can read back what FormatDigits writes but
 * refuses the line breaks and frame of FormatForPerson.
 */
#include "tools/puzzle_library/grid_text.h"

namespace puzzle {

std::optional<Grid> ParseGrid(std::string_view text) {
    Grid grid{};
    int cells = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        bool digit = c >= '0' && c <= '9';
        // The count is tested before the write, so an 82nd cell is refused instead of being stored
        // past the end of the grid.
        if ((!digit && c != '.') || cells == kCells)
            return std::nullopt;
        grid[cells++] = static_cast<std::uint8_t>(digit ? c - '0' : 0);
    }
    if (cells != kCells)
        return std::nullopt;
    return grid;
}

std::string FormatDigits(const Grid& grid) {
    std::string text;
    for (std::uint8_t value : grid)
        text += static_cast<char>('0' + value);
    return text;
}

std::string FormatForPerson(const Grid& grid) {
    std::string text;
    for (int row = 0; row < 9; ++row) {
        // A row of cells is 21 characters wide with bars at positions 6 and 14, in line with the
        // plus signs here.
        if (row == 3 || row == 6)
            text += "------+-------+------\n";
        for (int column = 0; column < 9; ++column) {
            if (column == 3 || column == 6)
                text += "| ";
            std::uint8_t value = grid[row * 9 + column];
            text += value == 0 ? '.' : static_cast<char>('0' + value);
            text += column == 8 ? '\n' : ' ';
        }
    }
    return text;
}

} // namespace puzzle
