#pragma once
// On X11, Qt's backing store shares the image it paints in with the X
// server, and before it paints over a part it has put on the screen since
// it last asked, it waits for the server to have read that part: a round
// trip in the middle of the next answer to input, between the click and
// the painting. Once the program has painted nothing for a moment, this
// makes that wait for every window it painted, so that the next painting
// finds nothing to wait for. What the screen shows is unchanged.

// Watches paintings from now on; does nothing off X11. Call once.
void SyncSharedImagesWhenIdle();
// Whether paintings have been made whose idle moment has not yet come.
bool SharedImageSyncPending();
