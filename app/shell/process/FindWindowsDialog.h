// "Find windows by class": lists every window of a class on the desktop,
// hidden ones and Vistrel's own included, and opens views of a listed window.
#pragma once
#include <windows.h>
#include <vector>

// Every window whose class name equals `className` (case ignored): each
// top-level window, then its descendants, in the system's order.
std::vector<HWND> FindWindowsOfClass(const wchar_t* className);

// Runs the dialog modally.
void RunFindWindowsDialog(HWND owner);
