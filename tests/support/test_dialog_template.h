#pragma once
// The dialog templates of the toolkit's tests: a modal frame with a caption
// and a system menu, at 0, 0, in 10-point System, over the test's controls.
#include "toolkit/dialog_template.h"

// The style every test control has besides its own.
inline constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;

// The client area's size is in dialog units.
constexpr DialogTemplate TestDialogTemplate(LPCTSTR title, short cx, short cy,
                                            std::span<const DialogItemTemplate> items) {
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    return {kStyle, 0, 0, cx, cy, title, 10, "System", items};
}
