#pragma once
// The library as compiled into the game, read through the game's own lookup.

#include "tools/puzzle_library/library.h"

namespace puzzle {

Library LoadCompiledLibrary();

} // namespace puzzle
