// The low-level mouse hook that feeds the coordinate display.
#pragma once
#include <windows.h>

namespace cursola {

// The five fields of the mouse event the hook saw last.
struct MouseEventRecord {
    LONG x;
    LONG y;
    DWORD mouseData;
    DWORD flags;
    DWORD time;
};

// Installs the hook for this thread's message loop; false when the system refuses.
bool InstallMouseHook();
void RemoveMouseHook();
HHOOK CurrentMouseHook();
MouseEventRecord LastMouseEvent();

// The text control that shows the coordinates (null: show nothing).
void SetCoordinateDisplay(HWND display);

LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM event);

}  // namespace cursola
