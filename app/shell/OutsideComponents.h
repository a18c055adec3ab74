// The outside components Vistrel uses, bound at run time so that Vistrel runs
// (with less) when one of them is missing; a missing one is logged once.
#pragma once
#include <windows.h>

namespace outside {
// Components that were looked for before the log was open are logged now.
void ReportMissingComponents();

// MarkletU ordinal 1: the HTML display control's window class comes to exist.
void InitHtmlControl(HINSTANCE instance);
// FormFitU ordinal 1: restores the window's placement saved under the sub-key
// of HKEY_CURRENT_USER and saves it again when the window closes. The anchors
// (control id, code), ended by {-1, -1}, say how controls follow the size.
struct FitAnchor {
    int controlId;
    int code;
};
void FitWindow(HWND window, const wchar_t* subKey, bool isDialog, const FitAnchor* anchors = nullptr);
// bs: registers the crash callback.
typedef LONG(WINAPI* CrashCallback)(EXCEPTION_POINTERS* info);
void SetCrashCallback(CrashCallback callback);
// bs texts about a crash; null when the component is missing or has no more.
const char* FaultReason(EXCEPTION_POINTERS* info);
const char* RegisterText(EXCEPTION_POINTERS* info);
const char* FirstStackLine(DWORD options, EXCEPTION_POINTERS* info);
const char* NextStackLine(DWORD options, EXCEPTION_POINTERS* info);
}  // namespace outside
