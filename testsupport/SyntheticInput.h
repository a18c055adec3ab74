// Pointer input synthesized with SendInput, as a user's mouse would make it:
// other processes' windows and low-level hooks see it.
#pragma once
#include <windows.h>

namespace testsupport {

// Moves the pointer to a point of the primary screen; true once it is there.
bool MovePointerTo(POINT screen);
void PressLeftButton();
void ReleaseLeftButton();
// Moves there, presses and releases the left button.
bool ClickAt(POINT screen);
POINT CentreOf(HWND window);

}  // namespace testsupport
