// The picker's idea of the window under a screen point: like WindowFromPoint,
// but a child control that WindowFromPoint skips (a disabled one) is found too.
#pragma once
#include <windows.h>

HWND WindowUnderPoint(POINT screen);
