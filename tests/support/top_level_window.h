#pragma once
// A plain top-level window of our own for tests: the owner of a dialog or a
// message box, or the parent of a child window under test.
#include "toolkit/wnd.h"

class TopLevelWindow : public CWnd {
  public:
    // Made from its creation values, as the toolkit's own windows are, and
    // left hidden.
    BOOL CreateTopLevel(DWORD style, const CRect& place) {
        CREATESTRUCT cs;
        cs.style = style;
        cs.x = place.left;
        cs.y = place.top;
        cs.cx = place.Width();
        cs.cy = place.Height();
        return CreateFromStruct(cs);
    }

    BOOL CreateShown(DWORD style, const CRect& place) {
        if (!CreateTopLevel(style, place))
            return FALSE;
        GetWidget()->show();
        return TRUE;
    }
};
