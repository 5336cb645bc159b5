// The listed records of the compiled library have exactly one solution each,
// and Easy record 0 solves to the grid that every solution is a form of.

#include "game/puzzle_library.h"
#include "tools/puzzle_library/grid_text.h"
#include "tools/puzzle_library/solver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace puzzle {
namespace {

// Spot-checks the library at ids 0 and 999 of each level. Record copies a puzzle's kCells bytes
// into a Grid, CountSolutions solves it, and the solution it hands back is compared as text with
// the listed one.
Grid Record(int level, int id) {
    Grid record;
    const std::uint8_t* bytes = GetPuzzleRecord(level, id);
    std::copy(bytes, bytes + kCells, record.begin());
    return record;
}

TEST(CompiledLibraryTest, ListedRecordsHaveOneSolutionEach) {
    struct Case {
        int level;
        int id;
        const char* solution;
    };
    const Case cases[] = {
        {LEVEL_EASY, 0,
         "458671293 132895467 697324185 874256319 263419578 519783642 986132754 345967821 "
         "721548936"},
        {LEVEL_EASY, 999,
         "315497628 482316795 679852134 956178342 241539876 738624951 564783219 893241567 "
         "127965483"},
        {LEVEL_NORMAL, 0,
         "518976423 329584176 746321598 475869231 182453769 693217845 857632914 931748652 "
         "264195387"},
        {LEVEL_NORMAL, 999,
         "482795136 315628947 679134582 564219873 893567421 127483695 956342718 738951264 "
         "241876359"},
        {LEVEL_HARD, 0,
         "754689123 821543976 936127584 578362491 319478265 642915738 467231859 293854617 "
         "185796342"},
        {LEVEL_HARD, 999,
         "965234817 214687953 783195462 546921378 172348596 839756124 697413285 428579631 "
         "351862749"},
    };
    for (const Case& test : cases) {
        // Filled with zeros, so the comparison below has defined contents even if no solution is
        // found.
        Grid solution{};
        // Looking for up to 2 solutions is enough: 1 means unique, 0 unsolvable and 2 ambiguous,
        // however many more there might be.
        EXPECT_EQ(CountSolutions(Record(test.level, test.id), 2, &solution), 1)
            << LevelName(test.level) << test.id;
        // Both sides go through FormatDigits, so the spaces between the listed groups of nine do
        // not matter. Each listed text has to parse, since the result is dereferenced unchecked.
        EXPECT_EQ(FormatDigits(solution), FormatDigits(*ParseGrid(test.solution)))
            << LevelName(test.level) << test.id;
    }
}

} // namespace
} // namespace puzzle
