// The names of the notification codes that controls send their parents.
#pragma once
#include <windows.h>

// "Code: BN_CLICKED" and so on for a WM_COMMAND code from a control of that
// class (compared without regard to case), or the class's unknown-code line;
// null when the class sends no codes that have names.
const wchar_t* CommandCodeLine(const wchar_t* className, int code, const wchar_t** unknownFormat);
// "Code: LVN_ITEMCHANGED" and so on for a WM_NOTIFY code, or null.
const wchar_t* NotifyCodeLine(UINT code);
