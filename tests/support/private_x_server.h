#pragma once
// An X server of the test program's own (Xvfb on the first free display),
// for widget tests that need what only a real display server does.

#include <sys/types.h>

class PrivateXServer {
  public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts the server and points DISPLAY at it; false if it did not start.
    bool Start();

  private:
    pid_t m_pid = -1;
};
