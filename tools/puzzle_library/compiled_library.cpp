/*
 * Copies kPuzzleCount records for each level, one whole record at a time, into a new Library that
 * the caller receives by value.
 */
#include "tools/puzzle_library/compiled_library.h"

#include <algorithm>

namespace puzzle {

Library LoadCompiledLibrary() {
    Library library;
    for (int level : kLevels) {
        for (int id = 0; id < kPuzzleCount; ++id) {
            const std::uint8_t* record = GetPuzzleRecord(level, id);
            std::copy(record, record + kCellCount, library.Table(level)[id].begin());
        }
    }
    return library;
}

} // namespace puzzle
