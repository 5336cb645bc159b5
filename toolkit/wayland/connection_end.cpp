#include "toolkit/wayland/connection_end.h"

#include "toolkit/wayland/compositor_size.h"

#include <cstdio>
#include <cstdlib>

void EndHereOnWayland(int exitCode) {
    if (!OnWayland())
        return;
    // The windows are destroyed already; the compositor takes the closing
    // of the connection as the end of whatever of them it still shows.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
