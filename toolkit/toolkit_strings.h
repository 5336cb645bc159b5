#pragma once
// The window layer's own texts, by their string numbers. Like every string
// resource of the program they are Chinese (Simplified).

#include "toolkit/types.h"

// The prompt of a dialog field that must hold a whole number.
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;

// The text of the string number; an empty text for a number it does not know.
LPCTSTR AfxToolkitString(UINT nID);
