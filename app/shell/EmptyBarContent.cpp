/*
 * Creates a docking bar and sets one static line of text as its content, in the shared GUI font;
 * false when the bar or the line cannot be made.
 */
#include "EmptyBarContent.h"
#include "Dpi.h"

bool CreateBarWithLine(CSizingControlBar& bar, const wchar_t* title, DockSite& site, UINT barId, const wchar_t* line) {
    if (!bar.CreateBar(title, site, barId)) return false;
    // SS_NOPREFIX keeps an ampersand in the line as text rather than a mnemonic.
    HWND content = CreateWindowExW(0, L"STATIC", line, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                   bar.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!content) return false;
    SendMessageW(content, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(content)), FALSE);
    bar.SetContent(content);
    return true;
}
