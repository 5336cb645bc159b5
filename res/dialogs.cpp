// The dialog templates: About (IDD_ABOUTBOX) and New Puzzle (IDD_NEW_PUZZLE).
#include "res/resource.h"
#include "toolkit/dialog_template.h"

namespace {

constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
// DS_SETFONT announces that the template carries a point size and typeface, which each dialog
// below gives after its caption.
constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

using enum DialogItemClass;

// Identifier, class, text, x, y, width, height, style (and an icon's resource).
constexpr DialogItemTemplate kAboutItems[] = {
    {IDC_STATIC, Static, nullptr, 13, 57, 20, 20, kControl | SS_ICON, IDR_MAINFRAME},
    {IDC_STATIC, Static, "Marnox Sudoku 1.0 VezoRiredar", 41, 56, 119, 8,
     kControl | SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {IDC_STATIC, Static, "Copyright (C) 2026", 41, 70, 119, 8, kControl | SS_LEFT | WS_GROUP},
    {IDOK, Button, "OK", 168, 38, 50, 14, kControl | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_STATIC, Static, "This free edition may be copied and shared. Thank you for playing!", 23,
     16, 131, 32, kControl | SS_LEFT | WS_GROUP},
    {IDC_HOMEPAGE, Button, "HomePage", 168, 67, 50, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
};

// Positions and sizes are in dialog units, which scale with the dialog's font, so changing the
// font resizes the whole box.
constexpr DialogTemplate kAboutBox = {
    kModalDialog, 0, 0, 235, 101, "About Sudoku", 9, "宋体", kAboutItems,
};

// Item order matters: it sets the tab order, and a radio group runs from one WS_GROUP item to the
// next. Easy opens the group and the "Puzzle ID:" label ends it, so checking one level clears the
// other two.
constexpr DialogItemTemplate kNewPuzzleItems[] = {
    {IDOK, Button, "OK", 95, 15, 50, 14, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, Button, "Cancel", 95, 32, 50, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_LEVEL_EASY, Button, "Easy", 25, 25, 39, 10, kControl | BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_LEVEL_NORMAL, Button, "Normal", 25, 40, 40, 10, kControl | BS_AUTORADIOBUTTON},
    {IDC_LEVEL_HARD, Button, "Hard", 25, 55, 32, 10, kControl | BS_AUTORADIOBUTTON},
    {IDC_STATIC, Button, "Level", 15, 10, 65, 65, kControl | BS_GROUPBOX},
    {IDC_STATIC, Static, "Puzzle ID:", 15, 85, 35, 8, kControl | SS_LEFT | WS_GROUP},
    {IDC_PUZZLE_ID, Edit, "", 15, 95, 65, 15,
     kControl | ES_LEFT | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
};

// The lowest item, the edit field, ends at 95 + 15 = 110, within the height of 126.
constexpr DialogTemplate kNewPuzzle = {
    kModalDialog, 0, 0, 159, 126, "New Puzzle", 10, "System", kNewPuzzleItems,
};

// Constructed during static initialisation; the templates are constexpr, so they are ready before
// these constructors run.
const DialogResource kAboutBoxResource(IDD_ABOUTBOX, kAboutBox);
const DialogResource kNewPuzzleResource(IDD_NEW_PUZZLE, kNewPuzzle);

} // namespace
