#pragma once
// The end of a run on Wayland. Qt's teardown of its Wayland connection, in
// the application object's destructor, stops its two event threads one
// after the other. Told to stop just after a read was prepared for it, the
// first one leaves without making or cancelling that read, and the second
// then waits in the display library for it for ever: the process sleeps on
// with its window gone. Once the message loop is over the
// program has nothing left to save, so it ends there, without that
// teardown.

// Called with the message loop's exit code; on Wayland it does not return.
void EndHereOnWayland(int exitCode);
