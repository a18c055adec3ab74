// A window's size and position as kept in the registry: the DWORD values
// "x", "y", "width", "height" and "maximized" under the caller's key.
#pragma once
#include <windows.h>
#include <string>

struct Placement {
    RECT frame = {};        // screen coordinates of the normal (not maximized) window
    bool maximized = false;
};

bool LoadPlacement(HKEY root, const std::wstring& subKey, Placement& placement);
bool SavePlacement(HKEY root, const std::wstring& subKey, const Placement& placement);
Placement CurrentPlacement(HWND window);
// The rectangle moved (and if need be shrunk) into the visible area of the
// monitor nearest to it.
RECT FitIntoMonitor(RECT frame);
