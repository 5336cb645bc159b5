// The main frame's icon, IDR_MAINFRAME: the title bar's and the About box's,
// in the sizes a window shows (twice as large on a dense screen). The larger
// images are the desktop's, installed with the program but not compiled in:
// the window system would receive every size at start-up.
#include "res/resource.h"
#include "toolkit/icon_resource.h"

// Outside any namespace: the resource initialiser it names is a global function.
static void LoadIconImages() {
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr const char* kImages[] = {
    ":/icons/sudoku-16.png",
    ":/icons/sudoku-32.png",
    ":/icons/sudoku-48.png",
    ":/icons/sudoku-64.png",
};

const IconResource kMainFrameIcon(IDR_MAINFRAME, kImages, LoadIconImages);

} // namespace
