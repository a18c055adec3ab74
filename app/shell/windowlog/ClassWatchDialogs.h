// The "Window class watch" editor and the "Window class watch list" dialog.
#pragma once
#include <windows.h>
#include "ClassWatch.h"

// Runs the editor on `watch`; with `classEditable` false the class name is
// shown but cannot be changed. True (and `watch` updated) on OK.
bool RunClassWatchEditor(HWND owner, ClassWatch& watch, bool classEditable);
// Edits all watches on a working copy; the settings change only on OK.
void RunClassWatchListDialog(HWND owner);
