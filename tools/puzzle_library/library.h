#pragma once
// The three tables of the library as the tools handle them: for each level,
// 1000 puzzles by puzzle ID.

#include "game/puzzle_library.h"
#include "tools/puzzle_library/sudoku_grid.h"

#include <array>
#include <vector>

namespace puzzle {

inline constexpr int kLevels[] = {LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD};

class Library {
  public:
    Library();

    // The table of LEVEL_EASY, LEVEL_NORMAL or LEVEL_HARD.
    std::vector<Grid>& Table(int level) { return m_tables[SlotOf(level)]; }
    const std::vector<Grid>& Table(int level) const { return m_tables[SlotOf(level)]; }

  private:
    static int SlotOf(int level) { return level == LEVEL_NORMAL ? 1 : level == LEVEL_HARD ? 2 : 0; }

    std::array<std::vector<Grid>, 3> m_tables;
};

} // namespace puzzle
