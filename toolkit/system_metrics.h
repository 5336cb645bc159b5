#pragma once
// Measures of the system the program runs on.

#include "toolkit/constants.h"

// SM_CXSCREEN: the width of the primary screen in pixels; 0 for anything else.
int GetSystemMetrics(int nIndex);
