#include "tools/puzzle_library/hard_pool.h"

#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/parallel_for.h"
#include "tools/puzzle_library/puzzle_carver.h"
#include "tools/puzzle_library/random_source.h"

#include <algorithm>
#include <numeric>

namespace puzzle {
namespace {

constexpr std::uint64_t kPoolStream = 0x4841524450;

// Ways of ordering the removal; a given that cannot be removed never becomes
// removable later, so one pass in any order ends at a minimal puzzle.
enum class Strategy {
    RandomOrder,          // the common case
    DigitByDigit,         // digits one after another: fewer givens and a missing digit
    RandomOrderPlusGiven, // a minimal puzzle with one given put back: not minimal
};

// Of every eight candidates, five are minimal puzzles in random order, one in
// digit order, and two are not minimal: enough of every kind the Hard table
// needs, the scarce 21 and 22 givens included.
Strategy StrategyOf(int index) {
    switch (index % 8) {
    case 5:
        return Strategy::DigitByDigit;
    case 6:
    case 7:
        return Strategy::RandomOrderPlusGiven;
    default:
        return Strategy::RandomOrder;
    }
}

std::vector<int> RemovalOrder(const Grid& solution, Strategy strategy, RandomSource& random) {
    std::vector<int> cells(kCells);
    std::iota(cells.begin(), cells.end(), 0);
    random.Shuffle(cells);
    if (strategy == Strategy::DigitByDigit) {
        std::array<int, 10> rank = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        random.Shuffle(rank);
        std::stable_sort(cells.begin(), cells.end(),
                         [&](int a, int b) { return rank[solution[a]] < rank[solution[b]]; });
    }
    return cells;
}

HardCandidate MakeCandidate(const Grid& solution, Strategy strategy, RandomSource& random) {
    PuzzleCarver carver(solution, CarvingLimits{});
    for (int cell : RemovalOrder(solution, strategy, random))
        carver.TryRemove(cell, HasUniqueSolution);
    Grid puzzle = carver.Puzzle();
    if (strategy != Strategy::RandomOrderPlusGiven)
        return {puzzle, DescribeCandidate(puzzle, 0)};
    std::vector<int> empty;
    for (int cell = 0; cell < kCells; ++cell) {
        if (puzzle[cell] == 0)
            empty.push_back(cell);
    }
    int cell = empty[static_cast<std::size_t>(random.Below(static_cast<int>(empty.size())))];
    puzzle[cell] = solution[cell];
    return {puzzle, DescribeCandidate(puzzle, CountRemovableGivens(puzzle))};
}

} // namespace

CandidateFigures DescribeCandidate(const Grid& puzzle, int removable) {
    GivensShape shape = DescribeGivens(puzzle);
    return {.givens = shape.givens,
            .removable = removable,
            .singles = ClassifyBySingles(puzzle),
            .emptyUnit = shape.hasEmptyUnit,
            .eightDigits = shape.digitsPresent == 8,
            .fullestUnit = shape.fullestUnit};
}

std::vector<HardCandidate> BuildHardPool(const Grid& solution, std::uint64_t seed, int count) {
    std::vector<HardCandidate> pool(static_cast<std::size_t>(count));
    ParallelFor(count, [&](int index) {
        RandomSource random(seed, kPoolStream, static_cast<std::uint64_t>(index));
        pool[static_cast<std::size_t>(index)] = MakeCandidate(solution, StrategyOf(index), random);
    });
    return pool;
}

} // namespace puzzle
