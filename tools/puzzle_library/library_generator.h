#pragma once
// Makes the whole library from a seed: the fixed records at their places, the
// Easy and Normal tables made to order, the Hard table chosen from a pool of
// candidates, and every record disguised by a form of its own.

#include "tools/puzzle_library/library.h"

#include <cstdint>
#include <optional>
#include <string>

namespace puzzle {

// The seed of the library compiled into the game.
inline constexpr std::uint64_t kDefaultSeed = 2024;

// The same seed gives the same library. Nothing when the seed's pool of Hard
// candidates cannot meet the targets; `error` then says so.
std::optional<Library> GenerateLibrary(std::uint64_t seed, std::string& error);

} // namespace puzzle
