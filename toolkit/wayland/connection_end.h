#pragma once
// The end of a run on Wayland. Qt's teardown of its Wayland connection, in
// the application object's destructor, stops its event threads one after
// the other, and one of them can be left waiting in the display library
// for a read that the other one prepared and never made: the process then
// sleeps for ever with its window gone. Once the message loop is over the
// program has nothing left to save, so it ends there, without that
// teardown.

// Called with the message loop's exit code; on Wayland it does not return.
void EndHereOnWayland(int exitCode);
