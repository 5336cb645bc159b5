#pragma once
// The panes of the game's status bar, left to right: where each one stands
// and how wide a text the frame gives it, in pixels.

struct StatusPane {
    int index;
    int width;
};

// The frame's own message pane, which the game leaves blank; it stretches.
inline constexpr StatusPane kMessagePane{0, 1};
inline constexpr StatusPane kPuzzleLabelPane{1, 100}; // "PuzzleID:Hard#37"
inline constexpr StatusPane kCellPane{2, 40};         // "(4,2):7"
inline constexpr StatusPane kModePane{3, 40};         // "Pen" or "Pencil"
// One more pane after these, which nothing writes, keeps its default width.
inline constexpr int kStatusPaneCount = 5;

// The widest text the game writes into a pane: the status bar's font is
// chosen so that it fits the puzzle label pane.
inline constexpr const char* kWidestPuzzleLabel = "PuzzleID:Normal#999";
