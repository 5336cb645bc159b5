// The generator's pieces: records made to order, the pool of Hard candidates,
// the choice of the Hard table, the spread over IDs, and the whole library
// coming out of the default seed exactly as committed.

#include "tools/puzzle_library/fixed_records.h"
#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/hard_pool.h"
#include "tools/puzzle_library/hard_selection.h"
#include "tools/puzzle_library/id_spread.h"
#include "tools/puzzle_library/library_generator.h"
#include "tools/puzzle_library/made_to_order.h"
#include "tools/puzzle_library/tables_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace puzzle {
namespace {

// Tests each stage of the puzzle generator by measuring its output afresh with the solver and the
// describing functions, so a stage's own figures are not taken on trust. BaseGrid solves the first
// fixed record, and the tests of made records and of the pool demand exactly that solution back
// from each puzzle. The choice of candidates is tested on invented figures without grids, the
// spread on the counts of the Easy targets. The last test runs the stages together and compares
// the text written. The tests share no state, and their literal or default seeds make a failure
// repeatable.
Grid BaseGrid() {
    Grid base{};
    CountSolutions(FixedRecords().front().puzzle, 1, &base);
    return base;
}

TEST(GeneratorTest, MakesRecordsToOrderTheSameForTheSameSeed) {
    struct Case {
        const char* name;
        RecordOrder order;
    };
    // A field left out of an order takes its default, and the checks read it back from the order.
    // So hasEmptyUnit, for instance, is compared in each case, not just in the one that names
    // emptyUnit.
    const Case cases[] = {
        {"easy, fullest unit at the limit",
         {.givens = 52, .fullestUnitAllowed = 8, .fullestUnitAtLimit = true, .leastRemovable = 29}},
        {"easy, eight digits",
         {.givens = 40, .eightDigits = true, .fullestUnitAllowed = 8, .leastRemovable = 29}},
        {"normal, empty unit, exact removable",
         {.givens = 33,
          .emptyUnit = true,
          .fullestUnitAllowed = 7,
          .leastRemovable = 20,
          .removableExactly = true}},
        {"normal, needing hidden singles",
         {.givens = 34, .needsHiddenSingles = true, .fullestUnitAllowed = 7, .leastRemovable = 18}},
    };
    Grid base = BaseGrid();
    for (const Case& test : cases) {
        const RecordOrder& order = test.order;
        // Two sources built from equal arguments start alike, so the two records can differ only
        // if MakeRecord depends on something besides its arguments.
        RandomSource first(5, 1, 2);
        RandomSource second(5, 1, 2);
        Grid record = MakeRecord(base, order, first);
        EXPECT_EQ(MakeRecord(base, order, second), record) << test.name;

        Grid solution{};
        // The limit must be at least 2: with a limit of 1, a puzzle with many solutions would also
        // count as 1.
        EXPECT_EQ(CountSolutions(record, 2, &solution), 1) << test.name;
        EXPECT_EQ(solution, base) << test.name;
        GivensShape shape = DescribeGivens(record);
        EXPECT_EQ(shape.givens, order.givens) << test.name;
        EXPECT_EQ(shape.hasEmptyUnit, order.emptyUnit) << test.name;
        // With eight digits present, the ninth is missing from the givens altogether. Fewer than
        // eight could not give a unique solution, since two missing digits could be swapped.
        EXPECT_EQ(shape.digitsPresent, order.eightDigits ? 8 : 9) << test.name;
        EXPECT_LE(shape.fullestUnit, order.fullestUnitAllowed) << test.name;
        // The allowed figure is normally just an upper bound. With this flag the bound must be
        // reached: the first case needs a unit of exactly 8 givens, while the second may stay
        // below 8.
        if (order.fullestUnitAtLimit) {
            EXPECT_EQ(shape.fullestUnit, order.fullestUnitAllowed) << test.name;
        }
        int removable = CountRemovableGivens(record);
        EXPECT_GE(removable, order.leastRemovable) << test.name;
        // leastRemovable is a lower bound unless the order asks for the exact figure: the third
        // case must have 20 removable givens, the fourth 18 or more.
        if (order.removableExactly) {
            EXPECT_EQ(removable, order.leastRemovable) << test.name;
        }
        // A record beyond both kinds of singles, NotBySingles, fails here whatever the order says.
        EXPECT_EQ(ClassifyBySingles(record), order.needsHiddenSingles
                                                 ? SinglesClass::NeedsHiddenSingles
                                                 : SinglesClass::NakedSinglesAlone)
            << test.name;
    }
}

TEST(GeneratorTest, BuildsTheSameDescribedPoolForTheSameSeed) {
    Grid base = BaseGrid();
    std::vector<HardCandidate> pool = BuildHardPool(base, 9, 24);
    std::vector<HardCandidate> again = BuildHardPool(base, 9, 24);
    ASSERT_EQ(pool.size(), 24u);
    bool someMinimal = false;
    bool someNot = false;
    for (std::size_t index = 0; index < pool.size(); ++index) {
        const auto& [puzzle, figures] = pool[index];
        EXPECT_EQ(again[index].puzzle, puzzle);
        Grid solution{};
        EXPECT_EQ(CountSolutions(puzzle, 2, &solution), 1);
        EXPECT_EQ(solution, base);
        // The figures were partly known from the way the candidate was made;
        // worked out afresh they agree.
        CandidateFigures fresh = DescribeCandidate(puzzle, CountRemovableGivens(puzzle));
        EXPECT_EQ(fresh.removable, figures.removable) << index;
        EXPECT_EQ(fresh.givens, figures.givens);
        EXPECT_EQ(fresh.singles, figures.singles);
        EXPECT_EQ(fresh.emptyUnit, figures.emptyUnit);
        EXPECT_EQ(fresh.eightDigits, figures.eightDigits);
        EXPECT_EQ(fresh.fullestUnit, figures.fullestUnit);
        someMinimal |= figures.removable == 0;
        someNot |= figures.removable > 0;
    }
    // Both kinds must turn up, or the figures above would have been compared for minimal puzzles
    // alone, or for the others alone.
    EXPECT_TRUE(someMinimal);
    EXPECT_TRUE(someNot);
}

// A made-up pool of candidates of every kind, most of them like the table
// wants: the choice must meet every target of the Hard table exactly, the
// fixed records counted in.
TEST(GeneratorTest, ChoosesCandidatesMeetingEveryTarget) {
    const LevelTargets& targets = TargetsOf(LEVEL_HARD);
    RandomSource random(17);
    std::vector<CandidateFigures> pool;
    for (int index = 0; index < 6000; ++index) {
        bool typical = random.Below(2) == 0;
        // Typical candidates have 23 or 24 givens and need hidden singles; the rest have 21 to 28
        // givens and any class. Removable is 0 in two thirds of the draws and 0 to 5 in the
        // others, so about 13 in 18 candidates are minimal. The braces fix the order of the draws,
        // so reordering the fields would change the pool.
        pool.push_back({.givens = typical ? 23 + random.Below(2) : 21 + random.Below(8),
                        .removable = random.Below(3) == 0 ? random.Below(6) : 0,
                        .singles = typical ? SinglesClass::NeedsHiddenSingles
                                           : static_cast<SinglesClass>(random.Below(3)),
                        .emptyUnit = random.Below(4) == 0,
                        .eightDigits = random.Below(10) == 0,
                        .fullestUnit = 3 + random.Below(5)});
    }
    std::vector<CandidateFigures> fixed = {{.givens = 22,
                                            .removable = 0,
                                            .singles = SinglesClass::NeedsHiddenSingles,
                                            .fullestUnit = 3},
                                           {.givens = 24,
                                            .removable = 0,
                                            .singles = SinglesClass::NotBySingles,
                                            .emptyUnit = true,
                                            .fullestUnit = 5}};
    // The two fixed records take two places of the table, so two fewer are asked for. The result
    // holds indices into pool.
    auto chosen = ChooseCandidates(pool, fixed, targets, kPuzzleCount - 2, random);
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->size(), static_cast<std::size_t>(kPuzzleCount - 2));
    EXPECT_TRUE(std::is_sorted(chosen->begin(), chosen->end()));
    // Sorted order still permits equal neighbours; the set shows that no candidate was chosen
    // twice.
    EXPECT_EQ(std::set<int>(chosen->begin(), chosen->end()).size(), chosen->size());

    std::vector<CandidateFigures> table = fixed;
    for (int index : *chosen)
        table.push_back(pool[static_cast<std::size_t>(index)]);
    // Only values that occur get an entry, so the target histograms must not list a value with a
    // count of zero.
    std::map<int, int> givens, removable;
    int bySingles[3] = {}, emptyUnit = 0, eightDigits = 0, fullest = 0;
    for (const auto& figures : table) {
        ++givens[figures.givens];
        ++removable[figures.removable];
        ++bySingles[static_cast<int>(figures.singles)];
        emptyUnit += figures.emptyUnit;
        eightDigits += figures.eightDigits;
        fullest = std::max(fullest, figures.fullestUnit);
    }
    EXPECT_EQ(givens, targets.givensHistogram);
    EXPECT_EQ(removable, targets.removableHistogram);
    EXPECT_EQ(bySingles[0], targets.nakedSinglesAlone);
    EXPECT_EQ(bySingles[1], targets.needsHiddenSingles);
    EXPECT_EQ(bySingles[2], targets.notBySingles);
    EXPECT_EQ(emptyUnit, targets.withEmptyUnit);
    EXPECT_EQ(eightDigits, targets.withEightDigits);
    // The target is the maximum itself: some record has to reach it, and none may exceed it.
    EXPECT_EQ(fullest, targets.fullestUnit);
}

TEST(GeneratorTest, SpreadsGivensEvenlyOverTheFreeIds) {
    std::map<int, int> placed = {{0, 44}, {999, 42}};
    std::vector<int> givens;
    // Opens the histogram into one element per record: 3 records with 40 givens become 40, 40, 40.
    for (const auto& [count, records] : TargetsOf(LEVEL_EASY).givensHistogram)
        givens.insert(givens.end(), static_cast<std::size_t>(records), count);
    // The records already placed at IDs 0 and 999 use up one 44 and one 42. Just one of each goes,
    // and the histogram must contain both, as erasing end() is undefined.
    givens.erase(std::find(givens.begin(), givens.end(), 44));
    givens.erase(std::find(givens.begin(), givens.end(), 42));
    RandomSource random(23);
    std::vector<int> ids = SpreadOverIds(givens, placed, random);

    // No count of givens is negative, so -1 marks a free ID and exposes a second use of one,
    // including the two placed beforehand.
    std::vector<int> byId(kPuzzleCount, -1);
    for (const auto& [id, count] : placed)
        byId[static_cast<std::size_t>(id)] = count;
    for (std::size_t record = 0; record < ids.size(); ++record) {
        ASSERT_EQ(byId[static_cast<std::size_t>(ids[record])], -1)
            << "ID " << ids[record] << " given twice";
        // ids runs parallel to givens: the record at an index there gets the ID at the same index.
        byId[static_cast<std::size_t>(ids[record])] = givens[record];
    }
    // The 0.0 makes the sum, and so the division, floating point. The placed records count in this
    // mean as they do in their blocks.
    double mean = std::accumulate(byId.begin(), byId.end(), 0.0) / kPuzzleCount;
    // Blocks are runs of consecutive IDs. kPuzzleCount has to be a multiple of kBlockSize, or the
    // last run would reach past the end of byId.
    for (int first = 0; first < kPuzzleCount; first += kBlockSize) {
        double block =
            std::accumulate(byId.begin() + first, byId.begin() + first + kBlockSize, 0.0) /
            kBlockSize;
        EXPECT_NEAR(block, mean, kBlockMeanTolerance) << "block from " << first;
    }
}

// The slow one: the whole generation, a few seconds in an optimised build.
TEST(GeneratorTest, DefaultSeedGivesTheCommittedTables) {
    // Binary mode keeps line endings untranslated, as the comparison is byte for byte.
    std::ifstream file(SUDOKU_SOURCE_DIR "/game/puzzle_tables.cpp", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    std::string error;
    std::optional<Library> library = GenerateLibrary(kDefaultSeed, error);
    ASSERT_TRUE(library.has_value()) << error;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole sources, as EXPECT_EQ
    // would.
    EXPECT_TRUE(WriteTablesSource(*library, kDefaultSeed) == committed.str())
        << "game/puzzle_tables.cpp is not what puzzle-library generate --seed " << kDefaultSeed
        << " writes";
}

} // namespace
} // namespace puzzle
