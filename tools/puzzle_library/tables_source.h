#pragma once
// The C++ source of the game's puzzle tables, as written into
// game/puzzle_tables.cpp.

#include "tools/puzzle_library/library.h"

#include <cstdint>
#include <string>

namespace puzzle {

std::string WriteTablesSource(const Library& library, std::uint64_t seed);

} // namespace puzzle
