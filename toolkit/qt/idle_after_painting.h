#pragma once
// Work that makes a later first opening fast, done when it costs the
// player nothing: once the program has painted what it was painting and
// then been idle for a moment, far shorter than a player takes to answer
// what was painted.

#include <functional>

// Runs the action once, from the event loop, after the next such moment.
void RunWhenIdleAfterPainting(std::function<void()> action);
