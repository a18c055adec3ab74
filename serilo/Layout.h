// Windows built from tables of controls whose places are given in twips
// (1440 to the inch), converted at the DPI of the window they are in.
#pragma once
#include <windows.h>

#include "Dpi.h"

#include <cstddef>
#include <string>

enum class ControlKind { Label, Heading, Frame, List, Check, Button, Option, Text, HiddenButton, Link };

struct ControlSpec {
    int id;
    ControlKind kind;
    const char* caption;
    int left, top, width, height;  // twips; a list's height includes its drop-down
    const char* tip;               // nullptr: no tool tip
};

struct ListSpec {
    int id;
    const char* const* items;
    size_t count;
    int initial;  // index shown at start, -1 for none
};

int TwipsToPixels(int twips, UINT dpi);

// Creates a top-level window whose client area measures width x height twips.
HWND CreateTwipsWindow(const char* className, const char* title, DWORD style, int widthTwips, int heightTwips,
                       HMENU menu, LPVOID param);

// Creates the controls with their tool tips, in table order (which is the tab order).
void CreateControls(HWND parent, const ControlSpec* entries, size_t count);
void FillLists(HWND parent, const ListSpec* lists, size_t count);
// WM_DPICHANGED: the window takes the suggested rectangle (lParam), its
// controls their places and fonts at the new DPI.
void FitControlsToDpi(HWND parent, const ControlSpec* entries, size_t count, LPARAM suggested);

void RegisterWindowClass(const char* className, WNDPROC procedure, HICON icon);
// A window that is never shown and only receives messages (hot keys, the tray icon).
HWND CreateHiddenWindow(const char* className, const char* title, WNDPROC procedure);

// Helpers over the controls, which hold the program's settings.
std::string ControlText(HWND parent, int id);
void SetControlText(HWND parent, int id, const std::string& text);
bool IsTicked(HWND parent, int id);
void SetTicked(HWND parent, int id, bool ticked);
void EnableControl(HWND parent, int id, bool enabled);
// Selects the item whose text equals text exactly; false (and no change) otherwise.
bool SelectListItem(HWND parent, int id, const std::string& text);
int SelectedIndex(HWND parent, int id);
// Appends to a text field, puts the caret at its end and gives it the focus.
void AppendToText(HWND parent, int id, const std::string& addition);
