// The notification-area icon: shows whether redirection runs and brings the
// program's window back on a double-click.
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "App.h"
#include "ControlIds.h"
#include "Layout.h"

const char* const kTipIdle = "Serilo\r    Idle";
const char* const kTipRunning = "Serilo\r Running";

namespace {

const UINT kIconId = 1;
// The icon reports mouse activity as WM_MOUSEMOVE to the hidden window. The icon id in wParam
// tells these apart from real mouse moves.
const UINT kIconCallback = WM_MOUSEMOVE;

NOTIFYICONDATAA IconData(const char* tip) {
    NOTIFYICONDATAA data = {};
    // The version 1 size allows a 64-character tip. lstrcpynA copies at most 63 characters plus
    // the terminator.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = App().iconWindow;
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kIconCallback;
    data.hIcon = App().icon;
    if (tip) lstrcpynA(data.szTip, tip, 64);
    return data;
}

void RestoreWindows() {
    HWND main = App().mainWindow;
    HWND advanced = App().advancedWindow;
    ShowWindow(main, SW_RESTORE);
    ShowWindow(advanced, SW_RESTORE);
    // A CURRENT_WINDOW of 1 brings the main window to the front. The other window is hidden.
    HWND front = App().CURRENT_WINDOW == 1 ? main : advanced;
    HWND back = front == main ? advanced : main;
    ShowWindow(front, SW_SHOW);
    ShowWindow(back, SW_HIDE);
    SetForegroundWindow(front);
}

// The icon reports the mouse message in the low word of lParam.
LRESULT CALLBACK IconProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kIconCallback && wParam == kIconId) {
        // Only a double-click acts. Other mouse messages from the icon are swallowed.
        if (LOWORD(lParam) == WM_LBUTTONDBLCLK) RestoreWindows();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateIconWindow() {
    // The hidden window owns the tray icon and receives its callbacks.
    return App().iconWindow = CreateHiddenWindow(SERILO_ICON_CLASS, "icon_create_form", IconProcedure);
}

void AddTrayIcon(const char* tip) {
    NOTIFYICONDATAA data = IconData(tip);
    Shell_NotifyIconA(NIM_ADD, &data);
}

void SetTrayTip(const char* tip) {
    NOTIFYICONDATAA data = IconData(tip);
    // Only the tip changes. The icon and callback stay as they were added.
    data.uFlags = NIF_TIP;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

void end_icon() {
    // Deletion needs only the window and the icon id, so no tip is passed.
    NOTIFYICONDATAA data = IconData(nullptr);
    Shell_NotifyIconA(NIM_DELETE, &data);
}
