// The HTML display control (MarkletU.dll). Ordinal 1 registers the window
// class; a window of that class shows its window text as an HTML page.
#pragma once
#include <windows.h>
#include <commctrl.h>

#ifdef MARKLET_BUILDING_DLL
#define MARKLET_API extern "C" __declspec(dllexport)
#else
#define MARKLET_API extern "C" __declspec(dllimport)
#endif

#define MARKLET_CLASS_NAME L"Marklet_Window_Class_001"

enum { kMarkletInitializeOrdinal = 1 };

// wParam: a MarkletOption, lParam: its value. Returns non-zero when understood.
const UINT kMarkletSetOption = WM_USER + 3;
// lParam: SIZE* that receives the width and height the current page needs.
const UINT kMarkletGetContentSize = WM_USER + 10;
// WM_NOTIFY code sent to the parent when the user activates a link. The
// parent returns non-zero when it has handled the link; otherwise the control
// follows it itself ("#name" scrolls to that anchor, anything else is opened
// by the shell).
const UINT kMarkletLinkActivated = 1;

enum MarkletOption {
    kMarkletOptionMargins = 3,      // lParam: const RECT* page margins in pixels (null: the defaults, 8 each)
    kMarkletOptionScrollBar = 5,    // lParam: 0 never shows a scroll bar, non-zero shows one when needed
    kMarkletOptionLayoutCount = 0x100,  // returns how often the page has been laid out (lParam unused)
};

struct MarkletLinkNotify {
    NMHDR header;            // code kMarkletLinkActivated
    const wchar_t* target;   // the link's href
    const wchar_t* title;    // its title ("" when it has none)
};

// Registers the window class; `program` is the module whose resources
// "RES:" images come from. Call once before the first window is created.
MARKLET_API BOOL __cdecl MarkletInitialize(HINSTANCE program);

typedef BOOL(__cdecl* MarkletInitializeFn)(HINSTANCE);
