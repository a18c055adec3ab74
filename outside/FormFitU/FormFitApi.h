// Resizable dialogs and remembered window placement (FormFitU.dll, bound by ordinal).
#pragma once
#include <windows.h>

#ifdef FORMFIT_BUILDING_DLL
#define FORMFIT_API extern "C" __declspec(dllexport)
#else
#define FORMFIT_API extern "C" __declspec(dllimport)
#endif

enum { kFormFitAttachOrdinal = 1 };

// How one control follows a change of its window's client size. The bits add up:
// 3 moves with the bottom-right corner, 12 grows in both directions.
enum FormFitCode : int {
    kFitMoveRight = 0x1,   // keeps its distance to the right edge
    kFitMoveDown = 0x2,    // keeps its distance to the bottom edge
    kFitGrowWidth = 0x4,   // its right edge follows the window's
    kFitGrowHeight = 0x8,  // its bottom edge follows the window's
    kFitAllCodes = 0xF,
};

// One (control id, code) pair; a list of them ends with {-1, -1}.
struct FormFitAnchor {
    int controlId;
    int code;
};

// Restores the window's size and position saved under root\subKey (moved inside
// the monitor's visible area when that has changed) and saves them again when
// the window is destroyed. With `makeResizable` the window gets a sizing border,
// cannot be made smaller than it was created, and the listed controls follow
// its size; `sizeGrip` adds a grip in the bottom-right corner. `anchors` may be
// null; `reserved` is 0. Returns false when the window is not one.
FORMFIT_API BOOL __cdecl FormFitAttach(HWND window, const FormFitAnchor* anchors, BOOL makeResizable, HKEY root,
                                       const wchar_t* subKey, DWORD reserved, BOOL sizeGrip);

typedef BOOL(__cdecl* FormFitAttachFn)(HWND, const FormFitAnchor*, BOOL, HKEY, const wchar_t*, DWORD, BOOL);
