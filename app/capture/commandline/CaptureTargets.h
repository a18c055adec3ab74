// The windows a command-line capture watches, found from its target, and
// whether they are still there.
#pragma once
#include <windows.h>
#include <vector>
#include "CaptureArguments.h"

// The first window of the class (case ignored): each top-level window in Z
// order, then its descendants, before the next. Windows of this process are
// left out. Null when there is none.
HWND FirstWindowOfClass(const wchar_t* className);
// Every top-level window of the process and all their descendants; empty
// when the process has none (or does not exist).
std::vector<HWND> WindowsOfProcess(DWORD processId);
// The windows the target names now: one window, the first of a class, or the
// windows of a process; empty when there are none.
std::vector<HWND> FindTargetWindows(const CaptureTarget& target);
// True while at least one of the windows exists.
bool AnyWindowLeft(const std::vector<HWND>& windows);
