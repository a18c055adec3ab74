/*
 * Creates a popup tool window whose client area matches the bar's floating size and whose outer
 * top-left corner sits at the given screen point. While the bar is its child, it passes each
 * resize on to the bar and keeps the new size as the bar's floating size. The Close command hides
 * the bar through the bar's dock site instead of destroying the frame. A caption double click
 * docks the bar at its last docked edge, and WM_DESTROY clears bar_ so later messages leave the
 * bar alone.
 */
#include "CSCBMiniDockFrameWnd.h"
#include "Dpi.h"
#include "CSizingControlBar.h"
#include "CommandIds.h"
#include "DockSite.h"
#include "ResourceText.h"

namespace {
const wchar_t kMiniFrameClass[] = L"Vistrel-minidock";
}

bool CSCBMiniDockFrameWnd::CreateFor(CSizingControlBar& bar, HWND owner, POINT screenTopLeft) {
    RegisterWindowClass(kMiniFrameClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    bar_ = &bar;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    RECT rect = {0, 0, bar.FloatSize().cx, bar.FloatSize().cy};
    // AdjustWindowRectEx grows the client-sized rectangle by the caption and frame, which pushes
    // left and top below zero.
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOOLWINDOW);
    // Shifts the outer rectangle so its top-left lands on screenTopLeft; if adjusting gave left -8
    // and top -31, the offset is x+8, y+31.
    OffsetRect(&rect, screenTopLeft.x - rect.left, screenTopLeft.y - rect.top);
    SetSelfOwned(true);
    if (!Create(WS_EX_TOOLWINDOW, kMiniFrameClass, bar.Title(), style, rect, owner, nullptr)) return false;
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    WString hide = LoadResourceText(IDS_HIDE_BAR);
    // Only the text changes; the command stays SC_CLOSE, so choosing it still arrives as WM_CLOSE
    // and hides the bar. An empty resource string falls back to "&Hide".
    if (system) ModifyMenuW(system, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, hide.IsEmpty() ? L"&Hide" : hide.c_str());
    return true;
}

LRESULT CSCBMiniDockFrameWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // The bar is resized only while this frame is its parent, since a docked bar belongs to
        // another window.
        if (bar_ && bar_->Handle() && GetParent(bar_->Handle()) == hwnd_) {
            MoveWindow(bar_->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            // A minimized size is not kept as the bar's floating size.
            if (wParam != SIZE_MINIMIZED) bar_->SetFloatSize({LOWORD(lParam), HIWORD(lParam)});
        }
        return 0;
    case WM_DPICHANGED:
        // The floating bar was moved to a monitor of another DPI; it hears of it
        // with WM_DPICHANGED_AFTERPARENT, its size comes with WM_SIZE.
        MoveToSuggestedRect(hwnd_, lParam);
        return 0;
    case WM_CLOSE:
        // Returning without default handling keeps the frame window alive; the site only hides the
        // bar.
        if (bar_) bar_->Site().ShowBar(bar_, false);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && bar_) {
            bar_->Site().DockBar(bar_, bar_->LastDockedEdge());
            return 0;
        }
        // Double clicks outside the caption get default handling.
        break;
    case WM_DESTROY:
        bar_ = nullptr;
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
