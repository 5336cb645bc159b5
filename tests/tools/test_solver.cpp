// The solvers against puzzles whose solutions are known from outside the
// project, and on the edge cases of counting solutions, solving by singles and
// counting removable givens.

#include "tools/puzzle_library/grid_text.h"
#include "tools/puzzle_library/solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace puzzle {
namespace {

struct KnownPuzzle {
    Grid puzzle;
    Grid solution;
};

std::vector<KnownPuzzle> LoadKnownPuzzles() {
    std::ifstream file(SUDOKU_SOURCE_DIR "/tests/data/known_puzzles.txt");
    std::vector<KnownPuzzle> puzzles;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t colon = line.find(':');
        auto puzzle = ParseGrid(line.substr(0, colon));
        auto solution = ParseGrid(line.substr(colon + 1));
        EXPECT_TRUE(colon != std::string::npos && puzzle && solution) << line;
        if (puzzle && solution)
            puzzles.push_back({*puzzle, *solution});
    }
    return puzzles;
}

Grid Parse(const char* text) {
    return *ParseGrid(text);
}

const Grid kWikipediaExample =
    Parse("530070000600195000098000060800060003400803001700020006060000280000419005000080079");
const Grid kSeventeenGivens =
    Parse("000000010400000000020000000000050407008000300001090000300400200050100000000806000");
const Grid kAiEscargot =
    Parse("100007090030020008009600500005300900010080002600004000300000010040000007007000300");

TEST(SolverTest, SolvesKnownPuzzlesToTheirPublishedSolutions) {
    std::vector<KnownPuzzle> known = LoadKnownPuzzles();
    ASSERT_GE(known.size(), 8u);
    for (const auto& [puzzle, published] : known) {
        Grid solution{};
        EXPECT_EQ(CountSolutions(puzzle, 2, &solution), 1) << FormatDigits(puzzle);
        EXPECT_EQ(solution, published) << FormatDigits(puzzle);
        // Whatever the singles solvers fill is part of the one solution.
        for (bool hidden : {false, true}) {
            Grid filled = FillSingles(puzzle, hidden);
            for (int cell = 0; cell < kCells; ++cell) {
                if (filled[cell] != 0) {
                    EXPECT_EQ(filled[cell], published[cell])
                        << FormatDigits(puzzle) << " cell " << cell;
                }
            }
        }
    }
}

TEST(SolverTest, CountsSolutionsUpToTheLimit) {
    Grid solution = LoadKnownPuzzles().front().solution;
    Grid empty{};
    Grid clash = empty;
    clash[0] = 5;
    clash[8] = 5;
    // The first row takes 1 to 8, and the 9 below its last cell leaves that
    // cell without a digit although no givens clash.
    Grid stuck =
        Parse("123456780000000009000000000000000000000000000000000000000000000000000000000000000");
    EXPECT_EQ(CountSolutions(solution), 1);
    EXPECT_EQ(CountSolutions(empty), 2);
    EXPECT_EQ(CountSolutions(empty, 5), 5);
    EXPECT_EQ(CountSolutions(clash), 0);
    EXPECT_EQ(CountSolutions(stuck), 0);
    Grid value{};
    EXPECT_EQ(CountSolutions(Parse("123456789000000000000000000000000000000000000000000000000000000"
                                   "000000000000000000"),
                             1, &value),
              1);
    EXPECT_EQ(CountSolutions(value), 1) << "the solution written is complete";
}

// Four cells at the corners of a rectangle over two boxes, holding a and b on
// one diagonal and b and a on the other, can swap their digits: emptied, they
// leave exactly two solutions.
TEST(SolverTest, FindsTheTwoSolutionsOfASwappableRectangle) {
    Grid solution = LoadKnownPuzzles().front().solution;
    bool found = false;
    for (int r1 = 0; r1 < 9 && !found; ++r1) {
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3 && !found; ++r2) {
            for (int c1 = 0; c1 < 9 && !found; ++c1) {
                for (int c2 = c1 + 1; c2 < 9 && !found; ++c2) {
                    int a = r1 * 9 + c1, b = r1 * 9 + c2, c = r2 * 9 + c1, d = r2 * 9 + c2;
                    if (solution[a] != solution[d] || solution[b] != solution[c])
                        continue;
                    found = true;
                    Grid puzzle = solution;
                    puzzle[a] = puzzle[b] = puzzle[c] = puzzle[d] = 0;
                    EXPECT_EQ(CountSolutions(puzzle, 3), 2);
                    EXPECT_EQ(CountRemovableGivens(puzzle), 0);
                }
            }
        }
    }
    ASSERT_TRUE(found) << "the grid has no swappable rectangle within a band";
}

TEST(SolverTest, TellsWhichSinglesSolveAPuzzle) {
    struct Case {
        const char* name;
        Grid puzzle;
        SinglesClass expected;
    };
    Grid almostSolved = LoadKnownPuzzles().front().solution;
    almostSolved[40] = 0;
    const Case cases[] = {
        {"one empty cell", almostSolved, SinglesClass::NakedSinglesAlone},
        {"the Wikipedia example", kWikipediaExample, SinglesClass::NakedSinglesAlone},
        {"a puzzle with 17 givens", kSeventeenGivens, SinglesClass::NeedsHiddenSingles},
        {"AI Escargot", kAiEscargot, SinglesClass::NotBySingles},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ClassifyBySingles(test.puzzle), test.expected) << test.name;
        bool naked = test.expected == SinglesClass::NakedSinglesAlone;
        EXPECT_EQ(SolvesByNakedSingles(test.puzzle), naked) << test.name;
        EXPECT_EQ(SolvesBySingles(test.puzzle), test.expected != SinglesClass::NotBySingles)
            << test.name;
    }
}

TEST(SolverTest, CountsGivensThatCouldBeRemovedAlone) {
    Grid solution{};
    CountSolutions(kSeventeenGivens, 1, &solution);
    // No puzzle with 16 givens has a unique solution, so every 17 is minimal.
    EXPECT_EQ(CountRemovableGivens(kSeventeenGivens), 0);
    // Every cell of a full grid follows from the others.
    EXPECT_EQ(CountRemovableGivens(solution), kCells);
    // A given put back into a minimal puzzle can go again, and may take others
    // with it.
    Grid plusOne = kSeventeenGivens;
    plusOne[0] = solution[0];
    EXPECT_GE(CountRemovableGivens(plusOne), 1);
}

// The count by definition: givens whose removal alone leaves a unique
// solution.
int RemovableByDefinition(const Grid& puzzle) {
    int removable = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        Grid reduced = puzzle;
        reduced[cell] = 0;
        removable += puzzle[cell] != 0 && HasUniqueSolution(reduced);
    }
    return removable;
}

// Unique puzzles of every kind known, and each with one wrong given put in
// and with two: no solution or other ones, where taking the one wrong given
// out may leave a unique puzzle again.
TEST(SolverTest, RemovableGivensFollowTheirDefinition) {
    std::vector<Grid> puzzles;
    for (const KnownPuzzle& known : LoadKnownPuzzles()) {
        puzzles.push_back(known.puzzle);
        Grid clash = known.puzzle;
        int empty = 0;
        while (clash[empty] != 0)
            ++empty;
        // The digit of the cell's solution in a peer's place: the peer's given
        // is now wrong, or a digit stands twice in a unit.
        int peer = kGeometry.peers[empty][0];
        clash[peer] = known.solution[empty];
        puzzles.push_back(clash);
        Grid twoClashes = clash;
        twoClashes[kGeometry.peers[empty][19]] = known.solution[empty];
        puzzles.push_back(twoClashes);
    }
    for (const Grid& puzzle : puzzles)
        EXPECT_EQ(CountRemovableGivens(puzzle), RemovableByDefinition(puzzle))
            << FormatDigits(puzzle);
}

TEST(SolverTest, FindsASolutionWithAnotherDigitInACell) {
    const KnownPuzzle known = LoadKnownPuzzles().front();
    Grid full = known.solution;
    full[40] = 0;
    // One cell short of a full grid: only its own digit fits.
    EXPECT_FALSE(HasSolutionWithOtherDigit(full, 40, known.solution[40]));
    // A unique puzzle has no other solution, whichever empty cell is asked.
    for (int cell = 0; cell < kCells; ++cell) {
        if (known.puzzle[cell] == 0) {
            EXPECT_FALSE(HasSolutionWithOtherDigit(known.puzzle, cell, known.solution[cell]))
                << cell;
        }
    }
    // The cell may hold any other digit than one it cannot take.
    const int other = known.solution[40] % 9 + 1;
    EXPECT_TRUE(HasSolutionWithOtherDigit(full, 40, other));
}

} // namespace
} // namespace puzzle
