// The About window: name, version and the maker's web address as a link
// that turns red under the pointer.
#include <windows.h>
#include <shellapi.h>

#include "App.h"
#include "ControlIds.h"
#include "Layout.h"

namespace {

// The one text both shown in the link and opened when it is clicked.
const char* const kMakerAddress = "https://corvane.example/serilo";

// The same table lays the controls out at creation and again on each DPI change.
const ControlSpec kControls[] = {
    {-1, ControlKind::Heading, "SERILO", 360, 240, 3600, 480, nullptr},
    {-1, ControlKind::Label, "Version: 3.0", 360, 840, 3600, 300, nullptr},
    {IDC_ABOUT_LINK, ControlKind::Link, kMakerAddress, 360, 1260, 3600, 300, nullptr},
    {IDC_ABOUT_OK, ControlKind::Button, "OK", 1560, 1860, 1200, 420, nullptr},
};

// Whether the pointer is over the link; a single file-level flag read when the link paints.
bool linkHot = false;

void SetLinkHot(HWND window, bool hot) {
    // WM_SETCURSOR comes with every pointer move, so the link repaints only when the state flips.
    if (hot == linkHot) return;
    linkHot = hot;
    InvalidateRect(GetDlgItem(window, IDC_ABOUT_LINK), nullptr, TRUE);
}

LRESULT CALLBACK AboutProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateControls(window, kControls, sizeof kControls / sizeof kControls[0]);
        return 0;
    case WM_DPICHANGED:
        FitControlsToDpi(window, kControls, sizeof kControls / sizeof kControls[0], lParam);
        return 0;
    case WM_SETCURSOR:
        // wParam names the window under the pointer; the break lets DefWindowProcA still set the
        // cursor.
        SetLinkHot(window, reinterpret_cast<HWND>(wParam) == GetDlgItem(window, IDC_ABOUT_LINK));
        break;
    case WM_CTLCOLORSTATIC:
        // Only the link gets red-when-hot or blue text; the returned brush fills its background in
        // the button face colour.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window, IDC_ABOUT_LINK)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, linkHot ? RGB(255, 0, 0) : RGB(0, 0, 255));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_ABOUT_LINK && HIWORD(wParam) == STN_CLICKED)
            ShellExecuteA(window, "open", kMakerAddress, nullptr, nullptr, SW_SHOWNORMAL);
        else if (LOWORD(wParam) == IDC_ABOUT_OK || LOWORD(wParam) == IDCANCEL)
            ShowWindow(window, SW_HIDE);
        // OK, Cancel and closing only hide the window, so ShowAboutWindow shows the same one again
        // later.
        return 0;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Keeps the handle in App().aboutWindow, which ShowAboutWindow uses, so this has to run first.
HWND CreateAboutWindow() {
    RegisterWindowClass(SERILO_ABOUT_CLASS, AboutProcedure, App().icon);
    App().aboutWindow = CreateTwipsWindow(SERILO_ABOUT_CLASS, "About SERILO", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                          4320, 2520, nullptr, nullptr);
    return App().aboutWindow;
}

void ShowAboutWindow() {
    ShowWindow(App().aboutWindow, SW_SHOW);
    SetForegroundWindow(App().aboutWindow);
}
