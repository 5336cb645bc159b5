/*
 * Reorders and renames grids, and finds the form that links two solutions. A form is read
 * backwards: each new cell looks up the old row and column it comes from, then renames the digit
 * found there. FindForm tries the choices for the first three rows and columns, and CompleteForm
 * derives the rest and checks it with ApplyForm. RandomForm draws orders that keep blocks together
 * by construction.
 */
#include "tools/puzzle_library/grid_forms.h"

#include <algorithm>

namespace puzzle {
namespace {

constexpr std::array<std::array<std::uint8_t, 3>, 6> kOrdersOfThree = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// Where each digit stands in each row and in each column of a solution grid.
struct DigitPlaces {
    // In a solution each digit occurs once per row and column, so no entry is written twice.
    explicit DigitPlaces(const Grid& grid) {
        for (int cell = 0; cell < kCells; ++cell) {
            columnInRow[RowOf(cell)][grid[cell]] = static_cast<std::uint8_t>(ColumnOf(cell));
            rowInColumn[ColumnOf(cell)][grid[cell]] = static_cast<std::uint8_t>(RowOf(cell));
        }
    }
    std::uint8_t columnInRow[9][10] = {};
    std::uint8_t rowInColumn[9][10] = {};
};

// Completes a form whose first band rows and first stack columns are chosen:
// the top-left box fixes the renaming, the first rows fix the other columns
// and the first column fixes the other rows.
std::optional<GridForm> CompleteForm(const Grid& base, const DigitPlaces& places, const Grid& grid,
                                     GridForm form) {
    std::array<std::uint8_t, 10> oldDigitOf = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int oldDigit = base[form.rowOrder[i] * 9 + form.columnOrder[j]];
            form.digitMap[oldDigit] = grid[i * 9 + j];
            oldDigitOf[grid[i * 9 + j]] = static_cast<std::uint8_t>(oldDigit);
        }
    }
    // The top-left box holds all nine digits, so both renaming tables are complete here. A new
    // digit in the first row is turned back into its old digit, whose place in the old row gives
    // the old column.
    for (int column = 3; column < 9; ++column)
        form.columnOrder[column] = places.columnInRow[form.rowOrder[0]][oldDigitOf[grid[column]]];
    for (int row = 3; row < 9; ++row)
        form.rowOrder[row] = places.rowInColumn[form.columnOrder[0]][oldDigitOf[grid[row * 9]]];
    if (!KeepsBlocksTogether(form.rowOrder) || !KeepsBlocksTogether(form.columnOrder))
        return std::nullopt;
    // Only the first row, first column and top-left box were used so far; the other cells must
    // agree too.
    if (ApplyForm(base, form) != grid)
        return std::nullopt;
    return form;
}

std::array<std::uint8_t, 9> RandomBlockOrder(RandomSource& random) {
    std::array<std::uint8_t, 3> blocks = {0, 1, 2};
    random.Shuffle(blocks);
    std::array<std::uint8_t, 9> order;
    for (int block = 0; block < 3; ++block) {
        std::array<std::uint8_t, 3> lines = {0, 1, 2};
        random.Shuffle(lines);
        for (int line = 0; line < 3; ++line)
            order[block * 3 + line] = static_cast<std::uint8_t>(blocks[block] * 3 + lines[line]);
    }
    return order;
}

} // namespace

bool KeepsBlocksTogether(const std::array<std::uint8_t, 9>& order) {
    std::array<bool, 9> seen = {};
    std::array<bool, 3> blockSeen = {};
    for (int block = 0; block < 3; ++block) {
        int oldBlock = order[block * 3] / 3;
        if (blockSeen[oldBlock])
            return false;
        blockSeen[oldBlock] = true;
        for (int i = 0; i < 3; ++i) {
            int line = order[block * 3 + i];
            if (line / 3 != oldBlock || seen[line])
                return false;
            seen[line] = true;
        }
    }
    return true;
}

Grid ApplyForm(const Grid& base, const GridForm& form) {
    Grid result;
    for (int cell = 0; cell < kCells; ++cell) {
        // With 4 first in rowOrder and 7 first in columnOrder, new cell 0 reads old cell 43. Entry
        // 0 of digitMap keeps empty cells empty, so puzzles can be turned as well as solutions.
        int oldCell = form.rowOrder[RowOf(cell)] * 9 + form.columnOrder[ColumnOf(cell)];
        result[cell] = form.digitMap[base[oldCell]];
    }
    return result;
}

// There are 18 choices of first rows and 18 of first columns, so at most 324 forms are completed;
// the first that fits is returned.
std::optional<GridForm> FindForm(const Grid& base, const Grid& grid) {
    DigitPlaces places(base);
    GridForm form = kIdentityForm;
    for (int band = 0; band < 3; ++band) {
        for (const auto& rows : kOrdersOfThree) {
            for (int i = 0; i < 3; ++i)
                form.rowOrder[i] = static_cast<std::uint8_t>(band * 3 + rows[i]);
            for (int stack = 0; stack < 3; ++stack) {
                for (const auto& columns : kOrdersOfThree) {
                    for (int j = 0; j < 3; ++j)
                        form.columnOrder[j] = static_cast<std::uint8_t>(stack * 3 + columns[j]);
                    if (auto found = CompleteForm(base, places, grid, form))
                        return found;
                }
            }
        }
    }
    return std::nullopt;
}

// The order of the draws, digits, then rows, then columns, decides which form a given random
// sequence yields.
GridForm RandomForm(RandomSource& random) {
    GridForm form = kIdentityForm;
    std::array<std::uint8_t, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Shuffle(digits);
    std::copy(digits.begin(), digits.end(), form.digitMap.begin() + 1);
    form.rowOrder = RandomBlockOrder(random);
    form.columnOrder = RandomBlockOrder(random);
    return form;
}

Grid Transpose(const Grid& grid) {
    Grid result;
    for (int cell = 0; cell < kCells; ++cell)
        result[cell] = grid[ColumnOf(cell) * 9 + RowOf(cell)];
    return result;
}

} // namespace puzzle
