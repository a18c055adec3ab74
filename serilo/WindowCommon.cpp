// Behaviour the main window and the Advanced Options window share: the HELP
// menu, hiding to the tray when minimized, and ending the program on close.
#include <windows.h>

#include "App.h"
#include "ControlIds.h"
#include "KeySender.h"
#include "Layout.h"

HMENU CreateHelpMenu() {
    HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, IDM_HELP_CONTENTS, "HELP Contents and Index      F1");
    AppendMenuA(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(help, MF_STRING, IDM_ABOUT, "About SERILO");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "HELP");
    return bar;
}

HWND CreateFormWindow(const char* className, WNDPROC procedure, int widthTwips, int heightTwips) {
    RegisterWindowClass(className, procedure, App().icon);
    return CreateTwipsWindow(className, kProductTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             widthTwips, heightTwips, CreateHelpMenu(), nullptr);
}

LRESULT FormDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleCommonMessage(window, message, wParam, lParam)) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

void ShowMessage(HWND owner, const char* text, const char* title, UINT icon) {
    MessageBoxA(owner, text, title, MB_OK | icon);
}

bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // The menu item presses F1 like the user would, so that it reaches
        // whichever window has the focus, as the key itself does.
        case IDM_HELP_CONTENTS:
            if (HIWORD(wParam) == 0) mySendKeys("{F1}", true);
            else OpenHelpFile(window);  // the F1 accelerator
            return true;
        case IDM_ABOUT: ShowAboutWindow(); return true;
        }
        return false;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) ShowWindow(window, SW_HIDE);
        return false;
    case WM_CLOSE:
        prepare_for_exit();
        DestroyWindow(App().mainWindow);
        return true;
    case WM_DESTROY:
        if (window == App().mainWindow) PostQuitMessage(0);
        return false;
    }
    return false;
}
