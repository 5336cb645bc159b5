/*
 * Runs a command in its own process group, picks out its window among those mapped on the root,
 * and ends it. IsProgramWindow and ClientWindow both rest on ClientOf, a search of the window tree
 * for WM_STATE. CloseProgram signals the group by the negated pid, so it needs the pid that
 * StartProgram returned.
 */
#include "bench/x_program/x_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool WaitForEvent(Display* display, int ms) {
    // Events already read into Xlib's queue no longer make the socket readable, so the queue is
    // checked before poll.
    if (XPending(display))
        return true;
    pollfd pfd{ConnectionNumber(display), POLLIN, 0};
    // Readable data may be a reply or an error instead of an event, so false can come before ms
    // has passed.
    return poll(&pfd, 1, ms) > 0 && XPending(display);
}

pid_t StartProgram(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        // Parent and child both set the group, so it exists whichever of them runs first.
        setpgid(0, 0);
        execvp(command[0], command);
        std::perror(command[0]);
        // _exit skips the exit handlers and stdio buffers that the fork copied from the parent.
        _exit(127);
    }
    if (child > 0)
        setpgid(child, child);
    return child;
}

namespace {

// The window under WINDOW, itself included, that carries WM_STATE; None if none does.
Window ClientOf(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // A length of zero fetches no data: the returned type alone tells whether the property exists,
    // and None means it does not.
    if (XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                           &items, &left, &data) == Success) {
        if (data)
            XFree(data);
        if (type != None)
            return window;
    }
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    Window client = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // Depth first; the first match ends the search.
        for (unsigned i = 0; i < count && client == None; ++i)
            client = ClientOf(display, children[i]);
        if (children)
            XFree(children);
    }
    return client;
}

} // namespace

bool IsProgramWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    return attributes.c_class == InputOutput &&
           (!attributes.override_redirect || ClientOf(display, window) != None);
}

Window ClientWindow(Display* display, Window mapped) {
    const Window client = ClientOf(display, mapped);
    return client != None ? client : mapped;
}

void CloseProgram(Display* display, Window window, pid_t child) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    // Up to 300 looks, 10 ms apart, make about 3 seconds; a successful waitpid also reaps the
    // child.
    for (int waited = 0; waited < 3000; waited += 10) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(-child, SIGTERM);
    usleep(200000);
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

void Fail(const char* tool, const char* what) {
    std::fprintf(stderr, "%s: %s\n", tool, what);
    std::exit(2);
}
