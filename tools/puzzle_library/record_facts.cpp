/*
 * Works out the facts about one record and turns them into phrases for the properties it breaks.
 * FindRecordFacts does all the solving and stops early when a byte is out of range or the solution
 * is not unique, leaving the later fields at their defaults. BrokenProperties solves nothing and
 * reads only those fields, so it must stop at the same points before judging them.
 */
#include "tools/puzzle_library/record_facts.h"

#include "game/puzzle_library.h"
#include "tools/puzzle_library/library_targets.h"

#include <algorithm>

namespace puzzle {
namespace {

bool GivensAreConsistent(const Grid& record) {
    for (const auto& unit : kGeometry.units) {
        unsigned seen = 0;
        for (int cell : unit) {
            // An empty cell gives no bit and so never clashes; a second 5 in a unit finds bit 32
            // already in seen.
            unsigned bit = record[cell] == 0 ? 0 : 1u << record[cell];
            if (seen & bit)
                return false;
            seen |= bit;
        }
    }
    return true;
}

} // namespace

RecordFacts FindRecordFacts(const Grid& record, const Grid& base) {
    RecordFacts facts;
    // This comes first because the later steps use a value as a shift count, which a byte such as
    // 200 would push past the width of the mask.
    facts.bytesInRange =
        std::all_of(record.begin(), record.end(), [](std::uint8_t value) { return value <= 9; });
    if (!facts.bytesInRange)
        return facts;
    facts.consistent = GivensAreConsistent(record);
    facts.shape = DescribeGivens(record);
    facts.symmetric = HasSymmetricPattern(record);
    // Counting up to 2 is enough to tell none, one and several apart. With 2, the solution field
    // holds merely the first one found, so it means something only when the count is 1.
    facts.solutions = facts.consistent ? CountSolutions(record, 2, &facts.solution) : 0;
    if (facts.solutions != 1)
        return facts;
    facts.singles = ClassifyBySingles(record);
    facts.removable = CountRemovableGivens(record);
    facts.form = FindForm(base, facts.solution);
    return facts;
}

std::vector<std::string> BrokenProperties(const RecordFacts& facts, int level) {
    if (!facts.bytesInRange)
        return {"a byte outside 0 to 9"};
    std::vector<std::string> broken;
    if (!facts.consistent)
        broken.push_back("givens not consistent (a digit twice in a row, column or box)");
    // Inconsistent givens leave the count at 0, so such a record gets this phrase as well as the
    // one above.
    if (facts.solutions != 1)
        broken.push_back(facts.solutions == 0 ? "no solution" : "more than one solution");
    const LevelTargets& targets = TargetsOf(level);
    if (facts.shape.givens < targets.fewestGivensAllowed ||
        facts.shape.givens > targets.mostGivensAllowed)
        broken.push_back(std::to_string(facts.shape.givens) + " givens, outside " +
                         LevelName(level) + "'s range " +
                         std::to_string(targets.fewestGivensAllowed) + " to " +
                         std::to_string(targets.mostGivensAllowed));
    if (facts.shape.fullestUnit == 9)
        broken.push_back("a row, column or box given completely");
    if (facts.symmetric)
        broken.push_back("pattern of givens is symmetric");
    // The fields read below still hold their defaults here and would add false failures.
    if (facts.solutions != 1)
        return broken;
    if (level == LEVEL_EASY && facts.singles != SinglesClass::NakedSinglesAlone)
        broken.push_back("not solved by naked singles alone");
    // Normal accepts both other classes, so a record solved by naked singles alone passes too.
    if (level == LEVEL_NORMAL && facts.singles == SinglesClass::NotBySingles)
        broken.push_back("not solved by naked and hidden singles");
    if (!facts.form)
        broken.push_back("solution is not a form of the solution of Easy record 0");
    return broken;
}

} // namespace puzzle
