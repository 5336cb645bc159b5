#include "tools/puzzle_library/record_plan.h"

#include "tools/puzzle_library/fixed_records.h"
#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/id_spread.h"
#include "tools/puzzle_library/solver.h"

#include <algorithm>

namespace puzzle {
namespace {

struct FixedFigures {
    std::map<int, int> givensById;
    int withEmptyUnit = 0;
    int withEightDigits = 0;
    bool hasLeastRemovable = false; // a fixed record has exactly the least removable givens
    bool fullestAtLimit = false;
};

FixedFigures FiguresOfFixedRecords(const LevelTargets& targets) {
    FixedFigures figures;
    for (const auto& record : FixedRecords()) {
        if (record.level != targets.level)
            continue;
        GivensShape shape = DescribeGivens(record.puzzle);
        figures.givensById[record.id] = shape.givens;
        figures.withEmptyUnit += shape.hasEmptyUnit;
        figures.withEightDigits += shape.digitsPresent == 8;
        figures.hasLeastRemovable |= CountRemovableGivens(record.puzzle) == targets.leastRemovable;
        figures.fullestAtLimit |= shape.fullestUnit == targets.fullestUnit;
    }
    return figures;
}

// Takes `count` IDs at random from `ids`.
std::vector<int> TakeIds(std::vector<int>& ids, int count, RandomSource& random) {
    random.Shuffle(ids);
    std::vector<int> taken(ids.end() - count, ids.end());
    ids.resize(ids.size() - static_cast<std::size_t>(count));
    return taken;
}

} // namespace

std::map<int, RecordOrder> PlanTable(const LevelTargets& targets, RandomSource& random) {
    FixedFigures fixed = FiguresOfFixedRecords(targets);
    RecordOrder common{.fullestUnitAllowed = targets.fullestUnit,
                       .leastRemovable = targets.leastRemovable};
    std::map<int, RecordOrder> plan;

    // Records that need hidden singles keep their IDs and take the median
    // number of givens, which leaves the even spread to the others.
    std::map<int, int> placed = fixed.givensById;
    std::map<int, int> histogram = targets.givensHistogram;
    for (int id : targets.needsHiddenSinglesIds) {
        plan[id] = common;
        plan[id].givens = targets.medianGivens;
        plan[id].needsHiddenSingles = true;
        placed[id] = targets.medianGivens;
    }
    for (const auto& [id, givens] : placed)
        --histogram[givens];

    std::vector<int> givens;
    for (const auto& [count, records] : histogram)
        givens.insert(givens.end(), static_cast<std::size_t>(records), count);
    std::vector<int> ids = SpreadOverIds(givens, placed, random);
    for (std::size_t record = 0; record < givens.size(); ++record) {
        plan[ids[record]] = common;
        plan[ids[record]].givens = givens[record];
    }

    // The fewest and the most givens are the hardest places to reach the
    // least removable givens and the fullest unit.
    if (!fixed.hasLeastRemovable && targets.leastRemovable > 0)
        plan[ids.front()].removableExactly = true;
    if (!fixed.fullestAtLimit)
        plan[ids.back()].fullestUnitAtLimit = true;

    std::vector<int> plain(ids.begin() + 1, ids.end() - 1);
    for (int id : TakeIds(plain, targets.withEightDigits - fixed.withEightDigits, random))
        plan[id].eightDigits = true;
    for (int id : TakeIds(plain, targets.withEmptyUnit - fixed.withEmptyUnit, random))
        plan[id].emptyUnit = true;
    return plan;
}

} // namespace puzzle
