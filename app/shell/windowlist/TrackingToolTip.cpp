/*
 * Makes the tip window and its HTML child page on the first Show. Each Show then sets the page's
 * text and asks the page for its content size. It adds 2 pixels for the border and places the tip
 * with TipPosition in the work area of the monitor nearest the target's top-left corner. WM_SIZE
 * keeps the page filling the tip, and a click on it never activates it.
 */
#include "TrackingToolTip.h"
#include "Dpi.h"
#include "DiagLog.h"
#include "MarkletApi.h"
#include "TipPosition.h"

namespace {
const int kPageId = 1;
// Big enough that the page lays out at its natural width before the tip is sized to it.
const int kUnboundedPage = 10000;
}  // namespace

TrackingToolTip::TrackingToolTip() : class_(kClassName, CS_SAVEBITS | CS_DBLCLKS | CS_DROPSHADOW) {}

TrackingToolTip::~TrackingToolTip() { Destroy(); }

bool TrackingToolTip::CreateTip(HWND owner) {
    RECT none = {0, 0, 0, 0};
    if (!class_.Register() || !Create(0, kClassName, L"", WS_POPUP | WS_BORDER, none, owner, nullptr)) {
        DiagLog(L"The tracking tooltip could not be created (error %lu)", GetLastError());
        return false;
    }
    // The page starts very large so that it reports its natural size; the tip's WM_SIZE then
    // shrinks it to fit.
    page_ = CreateWindowExW(0, MARKLET_CLASS_NAME, L"", WS_CHILD | WS_VISIBLE, 0, 0, kUnboundedPage, kUnboundedPage,
                            hwnd_, reinterpret_cast<HMENU>(kPageId), Instance(), nullptr);
    if (!page_) {
        DiagLog(L"The tracking tooltip has no HTML page (error %lu)", GetLastError());
        return true;  // an empty tip is better than none
    }
    SendMessageW(page_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(page_)), FALSE);
    // The margins rectangle is static, so its address stays valid after the message returns.
    static const RECT kNoMargins = {0, 0, 0, 0};
    SendMessageW(page_, kMarkletSetOption, kMarkletOptionScrollBar, 0);
    SendMessageW(page_, kMarkletSetOption, kMarkletOptionMargins, reinterpret_cast<LPARAM>(&kNoMargins));
    return true;
}

void TrackingToolTip::Show(HWND owner, const RECT& target, const WString& html) {
    if (!hwnd_ && !CreateTip(owner)) return;
    // Without a page the size stays zero and the tip is only its 2 by 2 border.
    SIZE size = {0, 0};
    if (page_) {
        SetWindowTextW(page_, html);
        SendMessageW(page_, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&size));
    }
    size.cx += 2;
    size.cy += 2;
    MONITORINFO monitor = {sizeof monitor};
    // The monitor is picked from the preferred corner; with MONITOR_DEFAULTTONEAREST, a corner off
    // every screen still gets a monitor.
    GetMonitorInfoW(MonitorFromPoint({target.left, target.top}, MONITOR_DEFAULTTONEAREST), &monitor);
    POINT at = TipPosition(target, size, monitor.rcWork);
    SetWindowPos(hwnd_, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The tip is repainted at once, before Show returns.
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
}

LRESULT TrackingToolTip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && page_) {
        MoveWindow(page_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return Window::HandleMessage(message, wParam, lParam);
}
