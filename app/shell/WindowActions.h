// What the views, bars and dialogs can do with one window of the desktop.
// Each action lives with the feature that implements it, so a caller needs
// only this header and not the feature's classes.
#pragma once
#include <windows.h>

// Opens the message window of a window, or activates it when it is open.
void OpenMessageWindow(HWND window);
// Opens a new properties view of a window (views are never reused).
void ShowProperties(HWND window);
// Selects a window in the window list, showing the list if it is hidden.
void SelectInWindowList(HWND window);
// Flashes a frame around a window so that the user can see where it is.
void HighlightWindow(HWND window);
// Runs the class watch editor for the window's class (or a class by name,
// for a window that is gone) and stores the watch in the settings. The
// editor is owned by `owner`, or by the main frame when none is given.
void WatchWindowClass(HWND window);
void WatchClassByName(const wchar_t* className, HWND owner = nullptr);
// Runs the style editor on the window's styles or on its extended styles.
void EditWindowStyles(HWND window);
void EditWindowExStyles(HWND window);
