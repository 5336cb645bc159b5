#pragma once
// Lays the records of one level out over the puzzle IDs so that the number of
// givens is spread evenly: the mean of every block of 100 IDs lies within the
// tolerance of the level's mean.

#include "tools/puzzle_library/random_source.h"

#include <map>
#include <vector>

namespace puzzle {

// `givens` holds the givens of each record to place and `placed` the givens
// of the IDs already taken; the result is the ID of each record, in the order
// of `givens`. Together they fill every ID once.
std::vector<int> SpreadOverIds(const std::vector<int>& givens, const std::map<int, int>& placed,
                               RandomSource& random);

} // namespace puzzle
