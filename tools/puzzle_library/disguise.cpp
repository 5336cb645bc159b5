/*
 * Draws random forms of each record that is not fixed until one gives a pattern and a solution not
 * yet in use. Two sets hold those in use: the fixed records enter first, then each accepted
 * record. The outcome thus depends on the order of levels and ids as well as on the seed.
 */
#include "tools/puzzle_library/disguise.h"

#include "tools/puzzle_library/fixed_records.h"
#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/grid_forms.h"
#include "tools/puzzle_library/random_source.h"
#include "tools/puzzle_library/solver.h"

#include <set>

namespace puzzle {
namespace {

constexpr std::uint64_t kFormStream = 0x464F524D;

// Keeps only given or empty, so puzzles with different digits can compare equal.
Grid PatternOf(const Grid& puzzle) {
    Grid pattern;
    for (int cell = 0; cell < kCells; ++cell)
        pattern[cell] = puzzle[cell] != 0;
    return pattern;
}

Grid SolutionOf(const Grid& puzzle) {
    Grid solution{};
    CountSolutions(puzzle, 1, &solution);
    return solution;
}

} // namespace

void DisguiseRecords(Library& library, const Grid& base, std::uint64_t seed) {
    std::set<Grid> patterns;
    std::set<Grid> solutions;
    for (const auto& record : FixedRecords()) {
        patterns.insert(PatternOf(record.puzzle));
        solutions.insert(SolutionOf(record.puzzle));
    }
    for (int level : kLevels) {
        auto& table = library.Table(level);
        for (int id = 0; id < kPuzzleCount; ++id) {
            if (IsFixedRecord(level, id))
                continue;
            RandomSource random(seed, kFormStream,
                                static_cast<std::uint64_t>(level * kPuzzleCount + id));
            for (;;) {
                GridForm form = RandomForm(random);
                Grid puzzle = ApplyForm(table[id], form);
                if (HasSymmetricPattern(puzzle) || patterns.contains(PatternOf(puzzle)))
                    continue;
                // The same form applied to base gives the new puzzle's solution. The insert both
                // tests and reserves it, so it follows the pattern checks: a refused form must not
                // use up a solution.
                if (!solutions.insert(ApplyForm(base, form)).second)
                    continue;
                patterns.insert(PatternOf(puzzle));
                table[id] = puzzle;
                break;
            }
        }
    }
}

} // namespace puzzle
