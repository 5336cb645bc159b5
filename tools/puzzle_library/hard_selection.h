#pragma once
// Chooses the Hard table from a pool of candidates so that its figures, with
// those of the fixed records, meet the targets exactly.

#include "tools/puzzle_library/hard_pool.h"
#include "tools/puzzle_library/library_targets.h"
#include "tools/puzzle_library/random_source.h"

#include <optional>
#include <vector>

namespace puzzle {

// The pool indexes of `count` chosen candidates in ascending order, or nothing
// when the pool cannot meet the targets.
std::optional<std::vector<int>> ChooseCandidates(const std::vector<CandidateFigures>& pool,
                                                 const std::vector<CandidateFigures>& fixed,
                                                 const LevelTargets& targets, int count,
                                                 RandomSource& random);

} // namespace puzzle
