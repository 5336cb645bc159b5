#pragma once
// When a window that must not be maximized asks to have a maximized state
// taken off: politely. A maximizing that comes is refused; if the window
// manager puts it back at once, within kInsistence of taking it off, it is
// refused again, up to kRefusals times in a row, and then accepted for as
// long as the manager keeps it (the window lays itself out to the size it
// is given, as it does to any size). A window that has stayed unmaximized
// for kInsistence or longer meets the next maximizing afresh, so a player's
// or a pager's occasional maximize is always refused, while a manager with
// a rule of its own, or a client that asks it again after every refusal,
// gets its way after two requests instead of a fight without end.

#include <cstdint>

class MaximizeRefusalRule {
  public:
    static constexpr int kRefusals = 2;
    // Long enough for a manager on a busy machine to answer a refusal.
    static constexpr std::uint32_t kInsistence = 3000; // milliseconds

    // Told each state seen, maximized (along either axis) or not, with its
    // time in milliseconds; says whether to ask for it to be taken off now.
    // A maximizing is judged once, however often it is seen.
    bool Refuse(bool maximized, std::uint32_t time);

  private:
    bool m_bMaximized = false;
    bool m_bRestoredSeen = false;
    std::uint32_t m_restoredAt = 0;
    int m_nRefused = 0;
};
