// The verifier passes the compiled library and names the record and the
// property when a record is broken.

#include "tools/puzzle_library/compiled_library.h"
#include "tools/puzzle_library/verifier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace puzzle {
namespace {

bool Reports(const VerificationReport& report, const std::string& failure) {
    return std::find(report.failures.begin(), report.failures.end(), failure) !=
           report.failures.end();
}

TEST(VerifierTest, PassesTheCompiledLibrary) {
    VerificationReport report = VerifyLibrary(LoadCompiledLibrary());
    EXPECT_TRUE(report.PropertiesHold()) << FormatReport(report);
    EXPECT_TRUE(report.FiguresMeetTargets()) << FormatReport(report);
}

// One damaged record per case, all in one library so that it is checked once.
TEST(VerifierTest, NamesTheRecordAndThePropertyItBreaks) {
    Library library = LoadCompiledLibrary();
    auto& easy = library.Table(LEVEL_EASY);
    auto& normal = library.Table(LEVEL_NORMAL);
    auto& hard = library.Table(LEVEL_HARD);
    auto firstGiven = [](Grid& record) -> std::uint8_t& {
        return *std::find_if(record.begin(), record.end(),
                             [](std::uint8_t value) { return value != 0; });
    };
    auto firstEmpty = [](Grid& record) -> std::uint8_t& {
        return *std::find(record.begin(), record.end(), std::uint8_t{0});
    };
    // A Hard record with no removable given loses one.
    int minimalHard = 1;
    while (CountRemovableGivens(hard[minimalHard]) != 0)
        ++minimalHard;
    // A Hard record that singles do not solve goes into the Normal table.
    int hardForSingles = minimalHard + 1;
    while (ClassifyBySingles(hard[hardForSingles]) != SinglesClass::NotBySingles)
        ++hardForSingles;

    firstGiven(easy[999]) = 0;
    firstGiven(easy[1]) = 10;
    easy[3] = easy[2];
    // Digits renamed: the same pattern; one given more: the same solution.
    easy[5] = easy[4];
    for (std::uint8_t& value : easy[5])
        value = value == 0 ? 0 : static_cast<std::uint8_t>(value % 9 + 1);
    Grid solution{};
    CountSolutions(easy[4], 1, &solution);
    easy[6] = easy[4];
    std::size_t empty = static_cast<std::size_t>(&firstEmpty(easy[6]) - easy[6].data());
    easy[6][empty] = solution[empty];
    firstGiven(hard[minimalHard]) = 0;
    normal[7] = hard[hardForSingles];
    // Two equal digits in the first row of Easy record 8.
    Grid& clash = easy[8];
    int first = -1;
    for (int column = 0; column < 9; ++column) {
        if (clash[column] == 0)
            continue;
        if (first < 0)
            first = column;
        else {
            clash[column] = clash[first];
            break;
        }
    }

    VerificationReport report = VerifyLibrary(library);
    EXPECT_TRUE(Reports(report, "Easy#999: not the record fixed at this place"))
        << FormatReport(report);
    EXPECT_TRUE(Reports(report, "Easy#1: a byte outside 0 to 9"));
    EXPECT_TRUE(Reports(report, "Easy#3: the same record as Easy#2"));
    EXPECT_TRUE(Reports(report, "Easy#5: the same pattern of givens as Easy#4"));
    EXPECT_TRUE(Reports(report, "Easy#6: the same solution as Easy#4"));
    EXPECT_TRUE(
        Reports(report, "Easy#8: givens not consistent (a digit twice in a row, column or box)"));
    EXPECT_TRUE(
        Reports(report, "Hard#" + std::to_string(minimalHard) + ": more than one solution"));
    EXPECT_TRUE(Reports(report, "Normal#7: not solved by naked and hidden singles"));
    EXPECT_TRUE(Reports(report, "Hard#" + std::to_string(hardForSingles) +
                                    ": the same record as Normal#7"));
    EXPECT_FALSE(report.FiguresMeetTargets());
}

} // namespace
} // namespace puzzle
