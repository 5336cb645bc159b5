#pragma once
// The plan of a table made to order: what each free ID of the Easy or the
// Normal table is to hold, so that the table with its fixed records meets the
// level's targets.

#include "tools/puzzle_library/library_targets.h"
#include "tools/puzzle_library/made_to_order.h"
#include "tools/puzzle_library/random_source.h"

#include <map>

namespace puzzle {

// The order for every ID not held by a fixed record.
std::map<int, RecordOrder> PlanTable(const LevelTargets& targets, RandomSource& random);

} // namespace puzzle
