#pragma once
// Forms of a solution grid: the grids that come from it by renaming the
// digits and by reordering its bands, the rows within each band, its stacks
// and the columns within each stack. Transposition is not one of them.

#include "tools/puzzle_library/random_source.h"
#include "tools/puzzle_library/sudoku_grid.h"

#include <optional>

namespace puzzle {

struct GridForm {
    std::array<std::uint8_t, 10> digitMap; // new digit of each old digit; entry 0 stays 0
    std::array<std::uint8_t, 9> rowOrder;  // the old row shown in each new row
    std::array<std::uint8_t, 9> columnOrder;
};

inline constexpr GridForm kIdentityForm = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};

// True when the order keeps each band (or stack) together.
bool KeepsBlocksTogether(const std::array<std::uint8_t, 9>& order);

Grid ApplyForm(const Grid& base, const GridForm& form);

// Any of the forms, each as likely as the others.
GridForm RandomForm(RandomSource& random);

// A form that turns `base` into `grid`, if there is one; both must be
// solution grids.
std::optional<GridForm> FindForm(const Grid& base, const Grid& grid);

Grid Transpose(const Grid& grid);

} // namespace puzzle
