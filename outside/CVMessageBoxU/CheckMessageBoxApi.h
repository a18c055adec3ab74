// A message box with a check box under its text ("Don't show this again"),
// bound by ordinal from CVMessageBoxU.dll.
#pragma once
#include <windows.h>

#ifdef CVMB_BUILDING_DLL
#define CVMB_API extern "C" __declspec(dllexport)
#else
#define CVMB_API extern "C" __declspec(dllimport)
#endif

enum { kCheckMessageBoxOrdinal = 1 };

// Shows a modal box and returns the button pressed (IDYES, IDNO, IDOK, ...), or
// 0 when the box could not be shown. `type` takes the MessageBox button set
// (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL,
// MB_ABORTRETRYIGNORE), icon (MB_ICONQUESTION, ...) and default button
// (MB_DEFBUTTON1..3) flags. `checkText` null means "Don't show this again".
// `checked` (may be null) gives the check box's first state and receives its
// last one, whatever button ends the box. Escape or closing the box answers
// Cancel when the set has it, otherwise No, otherwise OK.
CVMB_API int __cdecl CheckMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                     const wchar_t* checkText, BOOL* checked);

typedef int(__cdecl* CheckMessageBoxFn)(HWND, const wchar_t*, const wchar_t*, UINT, const wchar_t*, BOOL*);
