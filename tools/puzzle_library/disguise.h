#pragma once
// Gives every generated record a solution of its own: each record, made on
// the one base grid, is turned by a random form of that grid, chosen again
// until its pattern of givens has no symmetry and no other record has the
// same pattern or solution.

#include "tools/puzzle_library/library.h"

#include <cstdint>

namespace puzzle {

// Disguises every record of the library except the fixed ones; `base` is the
// solution all of them were made on.
void DisguiseRecords(Library& library, const Grid& base, std::uint64_t seed);

} // namespace puzzle
