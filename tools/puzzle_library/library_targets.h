#pragma once
// The shape the library is made to: per level, the range and distribution of
// givens, how the records are solved, how many givens could be left out, and
// the counts of records with a crowded or empty unit or a missing digit. The
// generator builds to these figures and the verifier compares against them.

#include "game/puzzle_library.h"

#include <map>
#include <vector>

namespace puzzle {

struct LevelTargets {
    int level;
    int fewestGivensAllowed; // the range every record of the level lies in
    int mostGivensAllowed;
    std::map<int, int> givensHistogram; // records by number of givens

    // The summary of the histogram as published with the library.
    int leastGivens, medianGivens, mostGivens;
    double meanGivens;
    int lowerQuartile, upperQuartile, fifthPercentile, ninetyFifthPercentile;

    int nakedSinglesAlone, needsHiddenSingles, notBySingles;
    std::vector<int> needsHiddenSinglesIds; // where records needing hidden singles lie

    // Records by number of givens that could be removed alone; for the levels
    // that list no such histogram, the least number in any record.
    std::map<int, int> removableHistogram;
    int leastRemovable;

    int fullestUnit; // most givens in one row, column or box over the table
    int withEmptyUnit;
    int withEightDigits;
};

inline constexpr double kBlockMeanTolerance = 0.5; // blocks of 100 IDs against the level's mean
inline constexpr int kBlockSize = 100;

const LevelTargets& TargetsOf(int level);

} // namespace puzzle
