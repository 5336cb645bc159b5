/*
 * Turns the measured facts of the records into rows that set each value beside its target.
 * LevelFigures opens a FigureTable under the level's name, hands it to one Add function after
 * another and takes the rows out at the end, so the order of those calls is the order of the rows.
 * The Add functions tally the facts; the table marks a row as met either when value and target are
 * the same text or by a condition the caller passes in. FormFigures does the same for the whole
 * library.
 */
#include "tools/puzzle_library/library_figures.h"

#include "game/puzzle_library.h"
#include "tools/puzzle_library/library_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

namespace puzzle {
namespace {

// Means are compared as this rounded text, so 34.244 matches a target of 34.24.
std::string FixedPoint(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The value at rank ceil(percent / 100 * n), counted from 1, of the sorted
// values; the median is the 50 % value.
int Percentile(const std::vector<int>& sorted, int percent) {
    // Adding 99 before the division rounds the rank up: for 1000 values, 5 % gives 5099 / 100 =
    // 50, which is index 49. The lower bound of 1 keeps 0 % on the first value. The list must not
    // be empty.
    std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

class FigureTable {
  public:
    explicit FigureTable(std::string level) : m_level(std::move(level)) {}

    // The texts themselves are compared, so value and target must be formatted alike.
    void Exactly(const std::string& figure, const std::string& value, const std::string& target) {
        m_rows.push_back({m_level, figure, value, target, value == target});
    }
    void Exactly(const std::string& figure, int value, int target) {
        Exactly(figure, std::to_string(value), std::to_string(target));
    }
    // Here `target` is only wording, such as "at least 18", so the caller has to work out `meets`.
    void Bounded(const std::string& figure, const std::string& value, const std::string& target,
                 bool meets) {
        m_rows.push_back({m_level, figure, value, target, meets});
    }

    // Moves the rows out of the table, so it must be the last call on it.
    std::vector<FigureRow> Rows() { return std::move(m_rows); }

  private:
    std::string m_level;
    std::vector<FigureRow> m_rows;
};

// Needs at least one record: the mean divides by their number, and least and most are read from
// the ends of the sorted list.
void AddGivensFigures(FigureTable& table, const LevelTargets& targets,
                      const std::vector<RecordFacts>& facts) {
    std::vector<int> givens;
    std::map<int, int> histogram;
    for (const auto& record : facts) {
        givens.push_back(record.shape.givens);
        ++histogram[record.shape.givens];
    }
    std::sort(givens.begin(), givens.end());
    double mean =
        std::accumulate(givens.begin(), givens.end(), 0.0) / static_cast<double>(givens.size());
    table.Exactly("givens per record: least", givens.front(), targets.leastGivens);
    table.Exactly("givens per record: median", Percentile(givens, 50), targets.medianGivens);
    table.Exactly("givens per record: most", givens.back(), targets.mostGivens);
    table.Exactly("givens per record: mean", FixedPoint(mean), FixedPoint(targets.meanGivens));
    table.Exactly("givens per record: 25 % quartile", Percentile(givens, 25),
                  targets.lowerQuartile);
    table.Exactly("givens per record: 75 % quartile", Percentile(givens, 75),
                  targets.upperQuartile);
    table.Exactly("givens per record: 5 %", Percentile(givens, 5), targets.fifthPercentile);
    table.Exactly("givens per record: 95 %", Percentile(givens, 95), targets.ninetyFifthPercentile);
    // Merges the counts found with the counts wanted, so that a count on one side alone still gets
    // a row. An Easy record with 51 givens would show as 1 against 0.
    std::set<int> counts;
    for (const auto& [count, records] : histogram)
        counts.insert(count);
    for (const auto& [count, records] : targets.givensHistogram)
        counts.insert(count);
    for (int count : counts) {
        auto wanted = targets.givensHistogram.find(count);
        // Looking up a count that no record has inserts it with 0; the loop runs over `counts`, so
        // the insertion does not disturb it.
        table.Exactly("records with " + std::to_string(count) + " givens", histogram[count],
                      wanted == targets.givensHistogram.end() ? 0 : wanted->second);
    }

    double worst = 0;
    // The blocks are IDs 0 to 99, 100 to 199 and so on; a last block of fewer than 100 records is
    // left out.
    for (std::size_t first = 0; first + kBlockSize <= facts.size(); first += kBlockSize) {
        double sum = 0;
        for (std::size_t id = first; id < first + kBlockSize; ++id)
            sum += facts[id].shape.givens;
        worst = std::max(worst, std::abs(sum / kBlockSize - mean));
    }
    // The unrounded distance is judged, not the printed one: 0.504 prints as 0.50 and still misses
    // a tolerance of 0.5.
    table.Bounded("mean givens of a block of 100 IDs: farthest from the mean", FixedPoint(worst),
                  "at most " + FixedPoint(kBlockMeanTolerance), worst <= kBlockMeanTolerance);
}

// Adds a number to a list of numbers written with spaces between them.
void AppendToList(std::string& list, std::size_t number) {
    if (!list.empty())
        list += ' ';
    list += std::to_string(number);
}

void AddSolvingFigures(FigureTable& table, const LevelTargets& targets,
                       const std::vector<RecordFacts>& facts) {
    // Indexed by the numeric value of SinglesClass, so the order of that enum must match the three
    // rows below.
    int byClass[3] = {};
    std::string hiddenIds;
    std::string wantedIds;
    for (std::size_t id = 0; id < facts.size(); ++id) {
        ++byClass[static_cast<int>(facts[id].singles)];
        if (facts[id].singles == SinglesClass::NeedsHiddenSingles)
            AppendToList(hiddenIds, id);
    }
    // The IDs found were gathered in ascending order, so the target must list its IDs in ascending
    // order too for the texts to match, as in "457 939".
    for (int id : targets.needsHiddenSinglesIds)
        AppendToList(wantedIds, id);
    table.Exactly("solved by naked singles alone", byClass[0], targets.nakedSinglesAlone);
    table.Exactly("solved by singles, needing hidden singles", byClass[1],
                  targets.needsHiddenSingles);
    // An empty target list means that the level prescribes no IDs, not that there should be none;
    // Hard wants 780 such records and lists no IDs.
    if (!targets.needsHiddenSinglesIds.empty())
        table.Exactly("IDs needing hidden singles", hiddenIds, wantedIds);
    table.Exactly("not solved by singles", byClass[2], targets.notBySingles);
}

void AddRemovableFigures(FigureTable& table, const LevelTargets& targets,
                         const std::vector<RecordFacts>& facts) {
    std::map<int, int> histogram;
    int least = kCells;
    for (const auto& record : facts) {
        ++histogram[record.removable];
        least = std::min(least, record.removable);
    }
    auto wanted = [&](int removable) {
        auto entry = targets.removableHistogram.find(removable);
        return entry == targets.removableHistogram.end() ? 0 : entry->second;
    };
    table.Exactly("minimal records", histogram[0], wanted(0));
    // Without a histogram to compare against, only the lower bound is checked, and the level gets
    // no rows by count.
    if (targets.removableHistogram.empty()) {
        table.Bounded("removable givens: least in a record", std::to_string(least),
                      "at least " + std::to_string(targets.leastRemovable),
                      least >= targets.leastRemovable);
        return;
    }
    std::set<int> counts;
    for (const auto& [count, records] : histogram)
        counts.insert(count);
    for (const auto& [count, records] : targets.removableHistogram)
        counts.insert(count);
    for (int count : counts) {
        // Count 0 already has its row as "minimal records".
        if (count > 0)
            table.Exactly("records with " + std::to_string(count) +
                              (count == 1 ? " removable given" : " removable givens"),
                          histogram[count], wanted(count));
    }
}

void AddShapeFigures(FigureTable& table, const LevelTargets& targets,
                     const std::vector<RecordFacts>& facts) {
    int fullest = 0;
    int withEmptyUnit = 0;
    int withEightDigits = 0;
    for (const auto& record : facts) {
        fullest = std::max(fullest, record.shape.fullestUnit);
        withEmptyUnit += record.shape.hasEmptyUnit;
        withEightDigits += record.shape.digitsPresent == 8;
    }
    table.Exactly("most givens in one row, column or box", fullest, targets.fullestUnit);
    table.Exactly("records with an empty row, column or box", withEmptyUnit, targets.withEmptyUnit);
    table.Exactly("records whose givens hold only eight digits", withEightDigits,
                  targets.withEightDigits);
}

// Looks only at which band or stack of three the first and fourth entries come from; if both are
// in place, so is the third. An order starting 2, 0, 1, 5 gives 0 and 1 and does not count, as
// lines moved only within their band. One starting 3 gives 1 and counts.
bool Reorders(const std::array<std::uint8_t, 9>& order) {
    return order[0] / 3 != 0 || order[3] / 3 != 1;
}

} // namespace

std::vector<FigureRow> LevelFigures(int level, const std::vector<RecordFacts>& facts) {
    const LevelTargets& targets = TargetsOf(level);
    FigureTable table(LevelName(level));
    table.Exactly("records", static_cast<int>(facts.size()), kPuzzleCount);
    AddGivensFigures(table, targets, facts);
    AddSolvingFigures(table, targets, facts);
    AddRemovableFigures(table, targets, facts);
    AddShapeFigures(table, targets, facts);
    return table.Rows();
}

// Records without a form add to neither count, so both rows can fail when forms are missing.
std::vector<FigureRow> FormFigures(const std::vector<const RecordFacts*>& facts, const Grid& base) {
    int bandsReordered = 0;
    int stacksReordered = 0;
    for (const RecordFacts* record : facts) {
        if (record->form) {
            bandsReordered += Reorders(record->form->rowOrder);
            stacksReordered += Reorders(record->form->columnOrder);
        }
    }
    FigureTable table("All");
    table.Bounded("solutions with the bands reordered", std::to_string(bandsReordered), "some",
                  bandsReordered > 0);
    table.Bounded("solutions with the stacks reordered", std::to_string(stacksReordered), "some",
                  stacksReordered > 0);
    bool transposeIsForm = FindForm(base, Transpose(base)).has_value();
    table.Exactly("the base grid's transpose is a form of it", transposeIsForm ? "yes" : "no",
                  "no");
    return table.Rows();
}

} // namespace puzzle
