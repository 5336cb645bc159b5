/*
 * Sizes every level's table up front, so records can be assigned by ID.
 */
#include "tools/puzzle_library/library.h"

namespace puzzle {

Library::Library() {
    for (auto& table : m_tables)
        table.assign(kPuzzleCount, Grid{});
}

} // namespace puzzle
