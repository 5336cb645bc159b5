/*
 * Runs an Xvfb process for as long as the object lives. Start spawns it with the write end of a
 * pipe, blocks until it reports a display number there, and sets DISPLAY from that number. X
 * clients must therefore connect after Start has returned true. The destructor terminates the
 * process and reaps it through the stored pid.
 */
#include "tests/support/private_x_server.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool PrivateXServer::Start() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    // Xvfb writes the display number it took to the descriptor once it
    // accepts connections.
    const std::string fd = std::to_string(pipeEnds[1]);
    const char* argv[] = {"Xvfb",   "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                          "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr,
                                     const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy has to go, or the read below would get no end of file when Xvfb exits
    // without reporting.
    close(pipeEnds[1]);
    if (spawned != 0) {
        m_pid = -1;
        close(pipeEnds[0]);
        return false;
    }
    std::string display = ":";
    char c = 0;
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], &c, 1)) == 1 || (got < 0 && errno == EINTR)) {
        if (got == 1 && c == '\n')
            break;
        if (got == 1)
            display += c;
    }
    close(pipeEnds[0]);
    // A bare ":" means the pipe ended before a digit arrived.
    if (display.size() < 2)
        return false;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

PrivateXServer::~PrivateXServer() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
