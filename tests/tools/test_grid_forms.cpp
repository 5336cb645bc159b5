// Forms of a solution grid: made by renaming digits and reordering bands,
// rows, stacks and columns, and found again from the grid alone.

#include "tools/puzzle_library/grid_forms.h"
#include "tools/puzzle_library/grid_text.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

// The solution of Easy record 0, which every solution in the library is a form of.
const Grid kBase =
    *ParseGrid("458671293132895467697324185874256319263419578519783642986132754345967821721548936");

bool IsSolutionGrid(const Grid& grid) {
    for (const auto& unit : kGeometry.units) {
        unsigned digits = 0;
        for (int cell : unit)
            digits |= 1u << grid[cell];
        if (digits != kAllDigits)
            return false;
    }
    return true;
}

TEST(GridFormsTest, FindsTheFormThatMadeAGrid) {
    RandomSource random(7);
    for (int trial = 0; trial < 200; ++trial) {
        GridForm form = RandomForm(random);
        Grid grid = ApplyForm(kBase, form);
        ASSERT_TRUE(IsSolutionGrid(grid));
        std::optional<GridForm> found = FindForm(kBase, grid);
        ASSERT_TRUE(found.has_value()) << FormatDigits(grid);
        EXPECT_EQ(ApplyForm(kBase, *found), grid);
        EXPECT_TRUE(KeepsBlocksTogether(found->rowOrder));
        EXPECT_TRUE(KeepsBlocksTogether(found->columnOrder));
    }
}

TEST(GridFormsTest, RandomFormsReorderBandsAndStacks) {
    RandomSource random(11);
    bool bandsMoved = false;
    bool stacksMoved = false;
    for (int trial = 0; trial < 50; ++trial) {
        GridForm form = RandomForm(random);
        bandsMoved |= form.rowOrder[0] / 3 != 0;
        stacksMoved |= form.columnOrder[0] / 3 != 0;
        EXPECT_EQ(form.digitMap[0], 0) << "an empty cell stays empty";
    }
    EXPECT_TRUE(bandsMoved);
    EXPECT_TRUE(stacksMoved);
}

TEST(GridFormsTest, TheTransposeIsNoFormOfTheBaseGrid) {
    EXPECT_TRUE(IsSolutionGrid(Transpose(kBase)));
    EXPECT_FALSE(FindForm(kBase, Transpose(kBase)).has_value());
    // A form of the transpose is no form of the base grid either.
    RandomSource random(3);
    EXPECT_FALSE(FindForm(kBase, ApplyForm(Transpose(kBase), RandomForm(random))).has_value());
}

TEST(GridFormsTest, KeepsBlocksTogetherOnlyForBandAndStackOrders) {
    struct Case {
        std::array<std::uint8_t, 9> order;
        bool keeps;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, true},  {{8, 6, 7, 2, 1, 0, 4, 3, 5}, true},
        {{0, 1, 3, 2, 4, 5, 6, 7, 8}, false}, // a row moved to another band
        {{0, 0, 2, 3, 4, 5, 6, 7, 8}, false}, // a row twice
        {{0, 1, 2, 4, 5, 3, 1, 2, 0}, false}, // a band twice
    };
    for (const Case& test : cases)
        EXPECT_EQ(KeepsBlocksTogether(test.order), test.keeps);
}

} // namespace
} // namespace puzzle
