// The texts of the window log and the choice of its context menu, apart from
// the bar so that they can be checked without one.
#pragma once
#include <windows.h>
#include "WString.h"
#include "WindowEvent.h"

// "Window 0001002A, class Edit, created." (or "destroyed."); empty for the
// kinds of event the log leaves out.
WString WindowLogLine(HWND window, const wchar_t* className, WindowEvent::Kind kind);

// The sub-menu of the context menu resource for a click in the log: 2 without
// a line under the pointer, 3 for a line whose window exists, 4 for a line
// whose window is gone but whose class is known; -1 for no menu at all.
int WindowLogMenuIndex(bool onLine, bool windowExists, bool classKnown);
