/*
 * Checks a whole library and formats the result as text. VerifyLibrary first solves every record
 * in parallel, then goes through the facts in order, collecting broken properties, duplicates and
 * departures from the fixed records as failures, and comparing figures of each table and of all
 * the solutions with their targets. Failures and figures stay separate in the report, and
 * FormatReport prints both.
 */
#include "tools/puzzle_library/verifier.h"

#include "tools/puzzle_library/fixed_records.h"
#include "tools/puzzle_library/parallel_for.h"
#include "tools/puzzle_library/record_facts.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace puzzle {
namespace {

std::string RecordName(int level, int id) {
    return std::string(LevelName(level)) + "#" + std::to_string(id);
}

// Holds 1 for a given and 0 for an empty cell, so two records with different digits in the same
// cells compare equal.
Grid PatternOf(const Grid& puzzle) {
    Grid pattern;
    for (int cell = 0; cell < kCells; ++cell)
        pattern[cell] = puzzle[cell] != 0;
    return pattern;
}

// Every record, pattern of givens and solution occurs once in the library.
class DistinctnessCheck {
  public:
    explicit DistinctnessCheck(std::vector<std::string>& failures) : m_failures(failures) {}

    void Add(const std::string& name, const Grid& record, const RecordFacts& facts) {
        // An equal record has an equal pattern too: one failure is enough.
        if (Insert(m_records, record, name, "the same record as "))
            Insert(m_patterns, PatternOf(record), name, "the same pattern of givens as ");
        // Without a unique solution the stored grid is empty or just one of several, and comparing
        // it would report false duplicates.
        if (facts.solutions == 1)
            Insert(m_solutions, facts.solution, name, "the same solution as ");
    }

  private:
    bool Insert(std::map<Grid, std::string>& seen, const Grid& key, const std::string& name,
                const char* what) {
        // The first name stays in the map, so with three equal records both the second and the
        // third are reported against the first.
        auto [entry, added] = seen.try_emplace(key, name);
        if (!added)
            m_failures.push_back(name + ": " + what + entry->second);
        return added;
    }

    // Refers to the caller's list, which must outlive this object.
    std::vector<std::string>& m_failures;
    std::map<Grid, std::string> m_records;
    std::map<Grid, std::string> m_patterns;
    std::map<Grid, std::string> m_solutions;
};

} // namespace

// Looks at the figures alone: it can be true while there are failures, and it is true for a report
// without figures.
bool VerificationReport::FiguresMeetTargets() const {
    return std::all_of(figures.begin(), figures.end(),
                       [](const FigureRow& row) { return row.meetsTarget; });
}

VerificationReport VerifyLibrary(const Library& library) {
    Grid base{};
    // The limit of 1 takes the first solution without asking whether it is unique; that is judged
    // when Easy record 0 gets its own facts. If there is no solution, base stays empty.
    CountSolutions(library.Table(LEVEL_EASY)[0], 1, &base);

    std::vector<std::pair<int, int>> records;
    for (int level : kLevels) {
        for (int id = 0; id < kPuzzleCount; ++id)
            records.emplace_back(level, id);
    }
    std::vector<RecordFacts> facts(records.size());
    // Each call writes only the element of its own index in a vector already at full size, and
    // otherwise reads shared data, so the calls need no lock and may finish in any order.
    ParallelFor(static_cast<int>(records.size()), [&](int index) {
        auto [level, id] = records[static_cast<std::size_t>(index)];
        facts[static_cast<std::size_t>(index)] = FindRecordFacts(library.Table(level)[id], base);
    });

    VerificationReport report;
    DistinctnessCheck distinct(report.failures);
    // These pointers lead into facts, which must not be resized while they are in use.
    std::vector<const RecordFacts*> all;
    // Back on one thread, because the maps and the failure list are shared. Going by level and
    // then by ID keeps the report's order the same from run to run.
    for (std::size_t index = 0; index < records.size(); ++index) {
        auto [level, id] = records[index];
        std::string name = RecordName(level, id);
        for (const std::string& broken : BrokenProperties(facts[index], level))
            report.failures.push_back(name + ": " + broken);
        distinct.Add(name, library.Table(level)[id], facts[index]);
        all.push_back(&facts[index]);
    }
    for (const auto& record : FixedRecords()) {
        if (library.Table(record.level)[record.id] != record.puzzle)
            report.failures.push_back(RecordName(record.level, record.id) +
                                      ": not the record fixed at this place");
    }
    // The records were listed level by level, so every block of kPuzzleCount facts is one table,
    // and the first record of the block tells its level.
    for (std::size_t first = 0; first < facts.size(); first += kPuzzleCount) {
        std::vector<RecordFacts> table(facts.begin() + static_cast<std::ptrdiff_t>(first),
                                       facts.begin() +
                                           static_cast<std::ptrdiff_t>(first + kPuzzleCount));
        auto rows = LevelFigures(records[first].first, table);
        report.figures.insert(report.figures.end(), rows.begin(), rows.end());
    }
    auto rows = FormFigures(all, base);
    report.figures.insert(report.figures.end(), rows.begin(), rows.end());
    return report;
}

std::string FormatReport(const VerificationReport& report) {
    std::string text;
    for (const std::string& failure : report.failures)
        text += "FAIL " + failure + "\n";
    // The padded columns with their spaces take 94 characters and the mark 8 more. The widths are
    // minimums, so longer text shifts the columns, and snprintf cuts a line at the buffer's size.
    // Failures are appended directly and have no such limit.
    char line[256];
    std::snprintf(line, sizeof line, "%-7s %-62s %-10s %-12s\n", "Level", "Figure", "Value",
                  "Target");
    text += line;
    for (const FigureRow& row : report.figures) {
        std::snprintf(line, sizeof line, "%-7s %-62s %-10s %-12s%s\n", row.level.c_str(),
                      row.figure.c_str(), row.value.c_str(), row.target.c_str(),
                      row.meetsTarget ? "" : " DIFFERS");
        text += line;
    }
    int differing =
        static_cast<int>(std::count_if(report.figures.begin(), report.figures.end(),
                                       [](const FigureRow& row) { return !row.meetsTarget; }));
    std::snprintf(line, sizeof line,
                  "%zu property failures, %d figures differing from their targets\n",
                  report.failures.size(), differing);
    text += line;
    return text;
}

} // namespace puzzle
