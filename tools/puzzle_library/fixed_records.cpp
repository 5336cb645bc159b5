/*
 * Turns six puzzles written as text into grids and tells whether a place in the library belongs to
 * one of them. The texts are parsed on the first call to FixedRecords, and IsFixedRecord searches
 * that same list. A match needs both level and id, as ids 0 and 999 occur at each of the three
 * levels.
 */
#include "tools/puzzle_library/fixed_records.h"

#include "game/puzzle_library.h"
#include "tools/puzzle_library/grid_text.h"

#include <algorithm>

namespace puzzle {
namespace {

// The text in rows lists the cells row by row, with 0 for an empty one: 008671090 puts givens in
// columns 2 to 5 and 7, counted from 0.
struct FixedRecordText {
    int level;
    int id;
    const char* rows;
};

// Easy record 0 is also the grid every solution of the library is a form of.
constexpr FixedRecordText kFixedRecords[] = {
    {LEVEL_EASY, 0,
     "008671090 132005060 007304185 800050319 063410508 500783600 006000704 345900000 020548006"},
    {LEVEL_EASY, 999,
     "300490600 400310705 079802004 050108042 241530006 000024900 060080019 803241060 007905080"},
    {LEVEL_NORMAL, 0,
     "018006403 020504000 006020000 400800030 000053769 090017005 050630010 900708602 204000080"},
    {LEVEL_NORMAL, 999,
     "080090006 305008007 009034580 064210070 000507401 120003000 900000700 038050000 240806350"},
    {LEVEL_HARD, 0,
     "000000020 000043900 900007500 078000001 000400060 002900008 400200000 003050007 000006300"},
    {LEVEL_HARD, 999,
     "060000807 210600000 000100000 000900000 000008500 830000024 007003005 020500630 001802000"},
};

std::vector<FixedRecord> ParseFixedRecords() {
    std::vector<FixedRecord> records;
    for (const auto& text : kFixedRecords)
        records.push_back({text.level, text.id, *ParseGrid(text.rows)});
    return records;
}

} // namespace

// The list is built once even if several threads make the first call, and the reference stays
// valid for later calls.
const std::vector<FixedRecord>& FixedRecords() {
    static const std::vector<FixedRecord> records = ParseFixedRecords();
    return records;
}

bool IsFixedRecord(int level, int id) {
    const auto& records = FixedRecords();
    return std::any_of(records.begin(), records.end(), [&](const FixedRecord& record) {
        return record.level == level && record.id == id;
    });
}

} // namespace puzzle
