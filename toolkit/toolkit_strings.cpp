/*
 * Searches a constant table from the front; the pointers it gives are to literals, so a caller
 * must not free them.
 */
#include "toolkit/toolkit_strings.h"

namespace {

struct ToolkitString {
    UINT nID;
    LPCTSTR lpszText;
};

constexpr ToolkitString kStrings[] = {
    {AFX_IDP_PARSE_INT, "请键入一个整数。"},
};

} // namespace

LPCTSTR AfxToolkitString(UINT nID) {
    for (const ToolkitString& string : kStrings) {
        if (string.nID == nID)
            return string.lpszText;
    }
    return "";
}
