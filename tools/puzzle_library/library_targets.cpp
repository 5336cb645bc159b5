/*
 * Holds the target figures of the three levels as constants and picks one by level. Each histogram
 * of givens adds up to 1000 records, and the least, most, mean and percentiles beside it follow
 * from it, so a change to one entry means working out the others again.
 */
#include "tools/puzzle_library/library_targets.h"

namespace puzzle {
namespace {

// The median shows how the summary follows from the histogram: 494 records have 42 givens or fewer
// and 643 have 43 or fewer, so the 500th has 43.
const LevelTargets kEasy = {
    .level = LEVEL_EASY,
    .fewestGivensAllowed = 36,
    .mostGivensAllowed = 59,
    .givensHistogram = {{36, 1},   {37, 9},   {38, 21}, {39, 57}, {40, 102}, {41, 150}, {42, 154},
                        {43, 149}, {44, 134}, {45, 85}, {46, 69}, {47, 28},  {48, 16},  {49, 10},
                        {50, 7},   {52, 4},   {54, 1},  {55, 1},  {56, 1},   {59, 1}},
    .leastGivens = 36,
    .medianGivens = 43,
    .mostGivens = 59,
    .meanGivens = 42.75,
    .lowerQuartile = 41,
    .upperQuartile = 44,
    .fifthPercentile = 39,
    .ninetyFifthPercentile = 47,
    .nakedSinglesAlone = 1000,
    .needsHiddenSingles = 0,
    .notBySingles = 0,
    .needsHiddenSinglesIds = {},
    .removableHistogram = {},
    .leastRemovable = 29,
    .fullestUnit = 8,
    .withEmptyUnit = 0,
    .withEightDigits = 12,
};

// The two IDs listed must agree in number with `needsHiddenSingles`, and 998 + 2 + 0 must account
// for the whole table.
const LevelTargets kNormal = {
    .level = LEVEL_NORMAL,
    .fewestGivensAllowed = 30,
    .mostGivensAllowed = 39,
    .givensHistogram = {{30, 2},
                        {31, 15},
                        {32, 81},
                        {33, 204},
                        {34, 285},
                        {35, 227},
                        {36, 130},
                        {37, 49},
                        {38, 6},
                        {39, 1}},
    .leastGivens = 30,
    .medianGivens = 34,
    .mostGivens = 39,
    .meanGivens = 34.24,
    .lowerQuartile = 33,
    .upperQuartile = 35,
    .fifthPercentile = 32,
    .ninetyFifthPercentile = 37,
    .nakedSinglesAlone = 998,
    .needsHiddenSingles = 2,
    .notBySingles = 0,
    .needsHiddenSinglesIds = {457, 939},
    .removableHistogram = {},
    .leastRemovable = 18,
    .fullestUnit = 7,
    .withEmptyUnit = 11,
    .withEightDigits = 5,
};

// The solving classes (11 + 780 + 209) and the removable histogram each add up to 1000. With that
// histogram present, the figures compare it count by count and do not use `leastRemovable`.
const LevelTargets kHard = {
    .level = LEVEL_HARD,
    .fewestGivensAllowed = 21,
    .mostGivensAllowed = 28,
    .givensHistogram =
        {{21, 6}, {22, 70}, {23, 331}, {24, 363}, {25, 186}, {26, 40}, {27, 3}, {28, 1}},
    .leastGivens = 21,
    .medianGivens = 24,
    .mostGivens = 28,
    .meanGivens = 23.79,
    .lowerQuartile = 23,
    .upperQuartile = 24,
    .fifthPercentile = 22,
    .ninetyFifthPercentile = 25,
    .nakedSinglesAlone = 11,
    .needsHiddenSingles = 780,
    .notBySingles = 209,
    .needsHiddenSinglesIds = {},
    .removableHistogram = {{0, 779}, {1, 175}, {2, 39}, {3, 6}, {4, 1}},
    .leastRemovable = 0,
    .fullestUnit = 6,
    .withEmptyUnit = 254,
    .withEightDigits = 77,
};

} // namespace

// Any level other than Normal or Hard gets the Easy targets. The reference stays valid for the
// whole run.
const LevelTargets& TargetsOf(int level) {
    if (level == LEVEL_NORMAL)
        return kNormal;
    if (level == LEVEL_HARD)
        return kHard;
    return kEasy;
}

} // namespace puzzle
