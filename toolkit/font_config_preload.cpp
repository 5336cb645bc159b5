#include "toolkit/font_config_preload.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

std::jthread PreloadFontConfig() {
    return std::jthread([] {
        // With no process named, the policy is the calling thread's alone.
        const sched_param param{};
        sched_setscheduler(0, SCHED_IDLE, &param);
        // The font library sets its configuration up once per process, from
        // any thread; the text layer later finds it ready.
        FcInit();
    });
}
