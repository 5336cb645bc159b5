// The solved test looks at rows, columns and boxes, each on its own.
#include "game_test_support.h"

namespace {

Grid Swapped(Grid grid, int cellA, int cellB) {
    std::swap(grid[cellA], grid[cellB]);
    return grid;
}

// Row r is 1 to 9 moved left by r: every row and column holds each digit
// once, but the boxes do not.
Grid ShiftedRows() {
    Grid grid{};
    for (int cell = 0; cell < kCellCount; ++cell)
        grid[cell] = static_cast<std::int8_t>((cell / 9 + cell % 9) % 9 + 1);
    return grid;
}

TEST(IsSolvedTest, NeedsEveryRowColumnAndBox) {
    Grid oneRepeated = kEasy0Solution;
    oneRepeated[40] = oneRepeated[41];
    Grid oneEmpty = kEasy0Solution;
    oneEmpty[80] = 0;
    struct Case {
        const char* what;
        Grid grid;
        int want;
    };
    const Case cases[] = {
        {"the solution of Easy 0", kEasy0Solution, 1},
        {"another solved grid",
         ParseGrid("123456789 456789123 789123456 214365897 365897214 "
                   "897214365 531642978 642978531 978531642"),
         1},
        // Two cells of one column and one box exchanged: only their rows fail.
        {"failing only in rows", Swapped(kEasy0Solution, 0, 9), 0},
        // Two cells of one row and one box exchanged: only their columns fail.
        {"failing only in columns", Swapped(kEasy0Solution, 0, 1), 0},
        {"failing only in boxes", ShiftedRows(), 0},
        {"one repeated digit", oneRepeated, 0},
        {"one empty cell", oneEmpty, 0},
        {"the givens of Easy 0", kEasy0, 0},
        {"an empty grid", Grid{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SudokuGame::IsSolved(c.grid.data()), c.want) << c.what;
}

} // namespace
