#pragma once
// Reading the system's font configuration is the largest single cost of
// start-up, and the first text measured waits for it. A thread of idle
// priority reads it while the application connects to the display: on a
// free processor at once, on a busy one in the gaps where the main thread
// waits, and never in the main thread's way. Joined before the first text is
// measured, it leaves the configuration read exactly once.

#include <thread>

std::jthread PreloadFontConfig();
