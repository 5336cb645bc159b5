#pragma once
// The game needs no D-Bus session bus, but the libraries it runs on look
// for one. Where none runs, the D-Bus library would start one for the X
// display (through dbus-launch), which writes under ~/.dbus and leaves a
// daemon running after the game has ended. These keep it from doing so.

// Call before the application object is made. When no session bus is named
// (DBUS_SESSION_BUS_ADDRESS unset or empty), none listens at the user's
// runtime folder and none was started for this X display before, names an
// address that connects nowhere. A bus that exists is always used.
void KeepSessionBusFromBeingStarted();

// For as long as it lives, programs started by this one get the environment
// the game was started with, free to find or start a bus of their own.
class StartedProgramsEnvironment {
  public:
    StartedProgramsEnvironment();
    ~StartedProgramsEnvironment();
    StartedProgramsEnvironment(const StartedProgramsEnvironment&) = delete;
    StartedProgramsEnvironment& operator=(const StartedProgramsEnvironment&) = delete;
};
