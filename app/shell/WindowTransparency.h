// See-through windows, and the Ctrl + mouse wheel rule for how see-through.
#pragma once
#include <windows.h>

// On: the window becomes layered with this alpha (when the system offers
// layered windows). Off: opaque again and fully redrawn.
void SetWindowTransparency(HWND window, bool on, int value);

// One wheel message with Ctrl down: away from the user (positive delta) makes
// the value 30 higher, towards the user 30 lower, kept between 50 and 255.
int StepTransparency(int value, short wheelDelta);

// The alpha the main window may have: between 50 and 255, the range the wheel
// keeps, so that a value from a file can never make the window invisible.
int VisibleTransparency(long value);
