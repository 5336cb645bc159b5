#pragma once
// Grids as text: 81 digits in cell-index order, 0 or '.' for an empty cell.

#include "tools/puzzle_library/sudoku_grid.h"

#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

// Reads 81 cells, skipping blanks; nothing when the text holds anything else
// or a different number of cells.
std::optional<Grid> ParseGrid(std::string_view text);

std::string FormatDigits(const Grid& grid);

// Nine lines of nine cells, '.' for an empty cell, with the boxes set apart.
std::string FormatForPerson(const Grid& grid);

} // namespace puzzle
