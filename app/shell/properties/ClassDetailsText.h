// The lines that only some classes of control can tell about themselves
// (button state, scroll range, item counts...), as HTML with "<br>" breaks.
#pragma once
#include "WString.h"

// Empty when the window does not answer within 10 ms; otherwise the lines of
// its class (if it has any) and whether it is a UNICODE window.
WString ClassSpecificText(HWND window);
