/*
 * Builds the library in stages that depend on their order. The fixed records go in first, because
 * the solution of the one at Easy ID 0 becomes the base grid for all later work. Easy and Normal
 * are then carved record by record from a plan, while Hard picks from a pool and spreads its
 * choice over the IDs the fixed records leave free. Disguising comes last, once the tables are
 * filled.
 */
#include "tools/puzzle_library/library_generator.h"

#include "tools/puzzle_library/disguise.h"
#include "tools/puzzle_library/fixed_records.h"
#include "tools/puzzle_library/hard_pool.h"
#include "tools/puzzle_library/hard_selection.h"
#include "tools/puzzle_library/id_spread.h"
#include "tools/puzzle_library/made_to_order.h"
#include "tools/puzzle_library/parallel_for.h"
#include "tools/puzzle_library/record_plan.h"
#include "tools/puzzle_library/solver.h"

#include <iterator>
#include <map>

namespace puzzle {
namespace {

// Each kind of random draw passes its own stream number along with the seed. Changing one changes
// the library that a seed gives.
constexpr std::uint64_t kPlanStream = 0x504C414E;
constexpr std::uint64_t kRecordStream = 0x5245434F5244;
constexpr std::uint64_t kChoiceStream = 0x43484F494345;
constexpr int kHardPoolSize = 8000;

void MakeTableToOrder(Library& library, int level, const Grid& base, std::uint64_t seed) {
    RandomSource planRandom(seed, kPlanStream, static_cast<std::uint64_t>(level));
    std::map<int, RecordOrder> plan = PlanTable(TargetsOf(level), planRandom);
    // Copied from the map into a vector so that the parallel work can reach an order by index.
    std::vector<std::pair<int, RecordOrder>> orders(plan.begin(), plan.end());
    auto& table = library.Table(level);
    ParallelFor(static_cast<int>(orders.size()), [&](int index) {
        const auto& [id, order] = orders[static_cast<std::size_t>(index)];
        // Every record has its own source, numbered by level and ID, so its draws do not depend on
        // which thread runs it or when.
        RandomSource random(seed, kRecordStream,
                            static_cast<std::uint64_t>(level * kPuzzleCount + id));
        table[id] = MakeRecord(base, order, random);
    });
}

bool ChooseHardTable(Library& library, const Grid& base, std::uint64_t seed) {
    std::vector<HardCandidate> pool = BuildHardPool(base, seed, kHardPoolSize);
    std::vector<CandidateFigures> poolFigures;
    for (const auto& candidate : pool)
        poolFigures.push_back(candidate.figures);
    std::vector<CandidateFigures> fixedFigures;
    std::map<int, int> fixedGivens;
    // The fixed Hard records count towards the targets and keep their IDs, so the choice has to
    // allow for their figures and the spread for their givens.
    for (const auto& record : FixedRecords()) {
        if (record.level != LEVEL_HARD)
            continue;
        fixedFigures.push_back(
            DescribeCandidate(record.puzzle, CountRemovableGivens(record.puzzle)));
        fixedGivens[record.id] = fixedFigures.back().givens;
    }
    RandomSource random(seed, kChoiceStream, 0);
    int wanted = kPuzzleCount - static_cast<int>(fixedFigures.size());
    auto chosen =
        ChooseCandidates(poolFigures, fixedFigures, TargetsOf(LEVEL_HARD), wanted, random);
    if (!chosen)
        return false;
    std::vector<int> givens;
    for (int index : *chosen)
        givens.push_back(pool[static_cast<std::size_t>(index)].figures.givens);
    std::vector<int> ids = SpreadOverIds(givens, fixedGivens, random);
    // `ids` runs parallel to `*chosen`: the record chosen at position n goes to the ID at position
    // n.
    for (std::size_t record = 0; record < ids.size(); ++record)
        library.Table(LEVEL_HARD)[ids[record]] =
            pool[static_cast<std::size_t>((*chosen)[record])].puzzle;
    return true;
}

} // namespace

std::optional<Library> GenerateLibrary(std::uint64_t seed, std::string& error) {
    Library library;
    for (const auto& record : FixedRecords())
        library.Table(record.level)[record.id] = record.puzzle;
    Grid base{};
    CountSolutions(library.Table(LEVEL_EASY)[0], 1, &base);

    MakeTableToOrder(library, LEVEL_EASY, base, seed);
    MakeTableToOrder(library, LEVEL_NORMAL, base, seed);
    if (!ChooseHardTable(library, base, seed)) {
        error = "the pool of Hard candidates of seed " + std::to_string(seed) +
                " cannot meet the targets";
        return std::nullopt;
    }
    DisguiseRecords(library, base, seed);
    return library;
}

} // namespace puzzle
