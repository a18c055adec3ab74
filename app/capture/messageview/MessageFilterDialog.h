// The "Edit message filter" dialog: the left list holds the hidden messages,
// the right list the messages of the selected decoder ("Generic" or the
// window class's own) that are still shown; double-clicks move them across.
#pragma once
#include <windows.h>
#include "MessageViewFilter.h"

// Runs the dialog on a copy of `hidden`; on OK `hidden` is replaced by the
// dialog's set and the result is true. The decoder comes from the hook
// library loaded in this process; without it the lists stay empty.
bool RunMessageFilterDialog(HWND owner, const wchar_t* className, NumberSet& hidden);
