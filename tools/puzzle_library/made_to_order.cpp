/*
 * Carves a puzzle out of a full solution by random removals and accepts it only if it meets the
 * order. An attempt first clears a whole unit or digit if ordered, then thins crowded units, then
 * removes givens down to the ordered number, checking after each removal that the puzzle still
 * solves as required. An order that needs hidden singles is carved further and then partly
 * refilled. MeetsOrder has the last word, so the earlier steps may miss, and MakeRecord simply
 * tries again.
 */
#include "tools/puzzle_library/made_to_order.h"

#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/puzzle_carver.h"
#include "tools/puzzle_library/solver.h"

#include <numeric>
#include <vector>

namespace puzzle {
namespace {

bool NotByNakedSingles(const Grid& puzzle) {
    return !SolvesByNakedSingles(puzzle);
}

std::vector<int> CellsOfDigit(const Grid& solution, int digit) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (solution[cell] == digit)
            cells.push_back(cell);
    }
    return cells;
}

std::vector<int> ShuffledCells(RandomSource& random) {
    std::vector<int> cells(kCells);
    std::iota(cells.begin(), cells.end(), 0);
    random.Shuffle(cells);
    return cells;
}

// Brings every unit down to the allowed number of givens, taking random givens
// out of the crowded units.
void ThinCrowdedUnits(PuzzleCarver& carver, const PuzzleCondition& keep, RandomSource& random) {
    // Each removal changes the unit counts, so the crowded cells are listed afresh after every
    // one. When none of them can go, the loop gives up and MeetsOrder rejects the result.
    for (std::vector<int> crowded = carver.CellsOfCrowdedUnits(); !crowded.empty();
         crowded = carver.CellsOfCrowdedUnits()) {
        random.Shuffle(crowded);
        bool removed = false;
        for (int cell : crowded) {
            if (carver.TryRemove(cell, keep)) {
                removed = true;
                break;
            }
        }
        if (!removed)
            return;
    }
}

bool MeetsOrder(const Grid& puzzle, const RecordOrder& order) {
    GivensShape shape = DescribeGivens(puzzle);
    if (shape.givens != order.givens || shape.hasEmptyUnit != order.emptyUnit ||
        shape.digitsPresent != (order.eightDigits ? 8 : 9) ||
        shape.fullestUnit > order.fullestUnitAllowed)
        return false;
    if (order.fullestUnitAtLimit && shape.fullestUnit != order.fullestUnitAllowed)
        return false;
    int removable = CountRemovableGivens(puzzle);
    return order.removableExactly ? removable == order.leastRemovable
                                  : removable >= order.leastRemovable;
}

} // namespace

std::optional<Grid> TryMakeRecord(const Grid& solution, const RecordOrder& order,
                                  RandomSource& random) {
    // An ordered empty unit lifts the ban on emptying units. The ban on losing a digit stays even
    // for eight digits, because Clear ignores the limits and no second digit may vanish.
    CarvingLimits limits{.fullestUnitAllowed = order.fullestUnitAllowed,
                         .keepEveryUnit = !order.emptyUnit,
                         .keepEveryDigit = true};
    PuzzleCarver carver(solution, limits);
    if (order.emptyUnit) {
        const auto& unit = kGeometry.units[random.Below(kUnits)];
        carver.Clear({std::begin(unit), std::end(unit)});
    }
    if (order.eightDigits)
        carver.Clear(CellsOfDigit(solution, 1 + random.Below(9)));

    PuzzleCondition keep = order.needsHiddenSingles ? SolvesBySingles : SolvesByNakedSingles;
    // Taking out more givens cannot make a stuck puzzle solvable, so the attempt ends here.
    if (!keep(carver.Puzzle()))
        return std::nullopt;
    ThinCrowdedUnits(carver, keep, random);

    std::vector<int> cells = ShuffledCells(random);
    // Shared by both calls of removeUntil: the second goes on where the first stopped, and no cell
    // is tried twice.
    auto next = cells.begin();
    auto removeUntil = [&](auto done) {
        for (; next != cells.end() && !done(); ++next)
            carver.TryRemove(*next, keep);
    };
    removeUntil([&] { return carver.Givens() <= order.givens; });
    if (order.needsHiddenSingles) {
        // Past the point where naked singles get stuck, then back up to the
        // number of givens with digits that leave them stuck.
        removeUntil([&] { return NotByNakedSingles(carver.Puzzle()); });
        if (!NotByNakedSingles(carver.Puzzle()))
            return std::nullopt;
        // With 34 givens ordered and 31 left, up to three come back. Solvability by singles needs
        // no new check, since a further correct given cannot spoil it.
        for (int cell : ShuffledCells(random)) {
            if (carver.Givens() >= order.givens)
                break;
            carver.TryRestore(cell, NotByNakedSingles);
        }
    }
    if (!MeetsOrder(carver.Puzzle(), order))
        return std::nullopt;
    return carver.Puzzle();
}

Grid MakeRecord(const Grid& solution, const RecordOrder& order, RandomSource& random) {
    // Each attempt draws on from the same `random`, so a failed one is not simply repeated.
    for (;;) {
        if (auto record = TryMakeRecord(solution, order, random))
            return *record;
    }
}

} // namespace puzzle
