#pragma once
// Milliseconds since the system started, as a 32-bit count that wraps.

#include "toolkit/types.h"

DWORD GetTickCount();
