// The library's lookup: level codes, puzzle ID reduction, the listed records
// at their places, and the puzzle label.

#include "game/puzzle_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the 81 cells as digits with a space before each new row, the layout of the expected texts
// below. No space leads or trails, since the comparison is exact.
std::string RecordText(const std::uint8_t* record) {
    std::string text;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (cell > 0 && cell % 9 == 0)
            text += ' ';
        text += static_cast<char>('0' + record[cell]);
    }
    return text;
}

// Looks at ids 0 and 999, the lowest and highest that ReducePuzzleId can return, so a table that
// is shifted or cut short at either end shows up.
TEST(PuzzleLibraryTest, ListedRecordsLieAtTheirPlaces) {
    struct Case {
        int level;
        int id;
        // A count of the filled cells, stated separately from the rows so that a slip in typing
        // either one is noticed.
        int givens;
        const char* rows;
    };
    const Case cases[] = {
        {LEVEL_EASY, 0, 44,
         "008671090 132005060 007304185 800050319 063410508 500783600 006000704 345900000 "
         "020548006"},
        {LEVEL_EASY, 999, 42,
         "300490600 400310705 079802004 050108042 241530006 000024900 060080019 803241060 "
         "007905080"},
        {LEVEL_NORMAL, 0, 34,
         "018006403 020504000 006020000 400800030 000053769 090017005 050630010 900708602 "
         "204000080"},
        {LEVEL_NORMAL, 999, 35,
         "080090006 305008007 009034580 064210070 000507401 120003000 900000700 038050000 "
         "240806350"},
        {LEVEL_HARD, 0, 22,
         "000000020 000043900 900007500 078000001 000400060 002900008 400200000 003050007 "
         "000006300"},
        {LEVEL_HARD, 999, 24,
         "060000807 210600000 000100000 000900000 000008500 830000024 007003005 020500630 "
         "001802000"},
    };
    for (const Case& test : cases) {
        const std::uint8_t* record = GetPuzzleRecord(test.level, test.id);
        EXPECT_EQ(RecordText(record), test.rows) << LevelName(test.level) << " " << test.id;
        int givens = 0;
        for (int cell = 0; cell < kCellCount; ++cell)
            givens += record[cell] != 0;
        EXPECT_EQ(givens, test.givens) << LevelName(test.level) << " " << test.id;
    }
}

// Unknown codes, negative ones included, must fall back to Easy in the record lookup and in the
// label alike, so that the two agree.
TEST(PuzzleLibraryTest, EveryCodeButNormalAndHardReadsAsEasy) {
    struct Case {
        int level;
        const PuzzleRecord* table;
        const char* label;
    };
    const Case cases[] = {
        {LEVEL_EASY, g_EasyPuzzles, "PuzzleID:Easy#17"},
        {LEVEL_NORMAL, g_NormalPuzzles, "PuzzleID:Normal#17"},
        {LEVEL_HARD, g_HardPuzzles, "PuzzleID:Hard#17"},
        {0, g_EasyPuzzles, "PuzzleID:Easy#17"},
        {3, g_EasyPuzzles, "PuzzleID:Easy#17"},
        {7, g_EasyPuzzles, "PuzzleID:Easy#17"},
        {-1, g_EasyPuzzles, "PuzzleID:Easy#17"},
    };
    for (const Case& test : cases) {
        // Compares addresses, not digits: the lookup must return the record inside that very
        // table, not an equal copy.
        EXPECT_EQ(GetPuzzleRecord(test.level, 17), test.table[17]) << test.level;
        EXPECT_EQ(FormatPuzzleLabel(test.level, 17), test.label) << test.level;
    }
}

TEST(PuzzleLibraryTest, ReducesAnyIdAsUnsignedModuloAThousand) {
    struct Case {
        std::int32_t id;
        int reduced;
    };
    // Negative ids wrap modulo 2^32 before the division. So -1 becomes 4294967295, which leaves
    // 295, and -1000 becomes 4294966296, which leaves 296. A signed remainder would give -1 and 0
    // instead.
    const Case cases[] = {
        {0, 0},
        {999, 999},
        {1000, 0},
        {1234, 234},
        {2147483647, 647},
        {-1, 295},
        {-1000, 296},
        {-2147483647 - 1, 648},
    };
    // The cast to unsigned does the wrapping, and is well defined for every 32-bit value.
    for (const Case& test : cases)
        EXPECT_EQ(ReducePuzzleId(static_cast<std::uint32_t>(test.id)), test.reduced) << test.id;
}

TEST(PuzzleLibraryTest, LabelShowsTheReducedId) {
    // The caller reduces the id first and the label prints the result. Ids are not padded with
    // zeros: 0 appears as #0, not #000.
    EXPECT_EQ(FormatPuzzleLabel(LEVEL_EASY, ReducePuzzleId(1234)), "PuzzleID:Easy#234");
    EXPECT_EQ(FormatPuzzleLabel(LEVEL_EASY, ReducePuzzleId(static_cast<std::uint32_t>(-1))),
              "PuzzleID:Easy#295");
    EXPECT_EQ(FormatPuzzleLabel(LEVEL_EASY, 0), "PuzzleID:Easy#0");
    EXPECT_EQ(FormatPuzzleLabel(LEVEL_NORMAL, 999), "PuzzleID:Normal#999");
    EXPECT_EQ(FormatPuzzleLabel(LEVEL_HARD, 0), "PuzzleID:Hard#0");
}

} // namespace
