/*
 * Maps a level code to its puzzle table and name; both treat an unknown code as Easy, so record
 * and label agree.
 */
#include "game/puzzle_library.h"

#include <cstdio>

namespace {

const PuzzleRecord* TableOf(int level) {
    if (level == LEVEL_NORMAL)
        return g_NormalPuzzles;
    if (level == LEVEL_HARD)
        return g_HardPuzzles;
    return g_EasyPuzzles;
}

} // namespace

// puzzleId is not range-checked here; StartPuzzle reduces it first.
const std::uint8_t* GetPuzzleRecord(int level, int puzzleId) { return TableOf(level)[puzzleId]; }

const char* LevelName(int level) {
    if (level == LEVEL_NORMAL)
        return "Normal";
    if (level == LEVEL_HARD)
        return "Hard";
    return "Easy";
}

std::string FormatPuzzleLabel(int level, int puzzleId) {
    char text[40] = {};
    // "PuzzleID:Normal#999" takes 19 characters and a terminator.
    std::snprintf(text, sizeof text, "PuzzleID:%s#%d", LevelName(level), puzzleId);
    return text;
}
