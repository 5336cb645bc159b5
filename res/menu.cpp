// The main frame's menu, IDR_MAINFRAME: Game and Help.
#include "res/resource.h"
#include "toolkit/menu_template.h"

namespace {

constexpr MenuItemTemplate kGameItems[] = {
    {MF_STRING, ID_GAME_NEW, "&New"},
    {MF_STRING, ID_GAME_RESTART, "&Restart"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_GAME_UNDO, "Undo"},
    {MF_STRING, ID_GAME_REDO, "Redo"},
    {MF_SEPARATOR, 0, nullptr},
    // Both marked; the update handlers leave exactly one checked.
    {MF_STRING | MF_CHECKED, ID_GAME_PEN, "Pen"},
    {MF_STRING | MF_CHECKED, ID_GAME_PENCIL, "Pencil"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_GAME_EXIT, "e&Xit"},
};

constexpr MenuItemTemplate kHelpItems[] = {
    {MF_STRING, ID_HELP_ABOUT, "&About sudoku"},
};

constexpr MenuPopupTemplate kPopups[] = {
    {"&Game", kGameItems},
    {"&Help", kHelpItems},
};

const MenuResource kMainFrameMenu(IDR_MAINFRAME, kPopups);

} // namespace
