#pragma once
// The game as far as the player can tell it apart, taken before an action
// that must change nothing (a cancelled dialog, the About box) and compared
// after it.
#include "tests/reliability/game_screen.h"

#include <QPoint>
#include <array>
#include <string>

struct GameSnapshot {
    std::array<std::int8_t, kCellCount> givens{}, grid{};
    std::array<std::uint16_t, kCellCount> marks{};
    std::array<std::uint16_t, kHistorySize> history{};
    std::uint32_t historyPos = 0, historyLen = 0;
    int penMode = 0, pencilMode = 0, solved = 0, playing = 0, level = 0, puzzleId = 0;
    int pickerOpen = 0, selCol = 0, selRow = 0;
    bool pickerVisible = false;
    QPoint pickerPlace;
    std::array<std::string, 4> panes;

    static GameSnapshot Take(const GameScreen& game);
    // The first thing that differs from the earlier snapshot, or an empty text.
    std::string DifferenceFrom(const GameSnapshot& before) const;
};
