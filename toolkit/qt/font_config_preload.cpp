#include "toolkit/qt/font_config_preload.h"

#include <fontconfig/fontconfig.h>

std::jthread PreloadFontConfig() {
    // The font library sets its configuration up once per process, from any
    // thread; the text layer later finds it ready.
    return std::jthread([] { FcInit(); });
}
