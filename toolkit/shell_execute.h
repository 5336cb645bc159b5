#pragma once
// Hands a web address or a file to the desktop, which opens it with the
// program the user has chosen for it: a web address in the default browser.

#include "toolkit/constants.h"

class CWnd;

// Only the verb "open" (or none, which means it) is known. The address may
// be a file name, taken relative to lpDirectory. The parameters and the show
// command are for starting programs, which this does not do; the desktop
// shows the opening program as it sees fit. Gives a value greater than 32
// when the desktop took the request, or an error code of 32 or less.
int ShellExecuteA(CWnd* hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                  LPCSTR lpDirectory, int nShowCmd);
