#pragma once
// Reading the system's font configuration is the largest single cost of
// start-up, and the first text measured waits for it. A thread reads it
// while the application connects to the display. It runs at the main
// thread's priority, since the main thread waits for it: at a lower one a
// busy machine would leave it, and so the start, standing. Joined before
// the first text is measured, it leaves the configuration read exactly once.

#include <thread>

std::jthread PreloadFontConfig();
