#include "CursolaWindow.h"
#include "Dpi.h"
#include "MouseHook.h"
#include "Texts.h"

namespace cursola {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX;
// Lengths at 96 DPI, scaled for the DPI the window is shown at.
constexpr int kStartLeft = 100, kStartTop = 100, kWidth = 400, kHeight = 80;
constexpr int kTextLeft = 10, kTextTop = 10, kTextWidth = 350, kTextHeight = 20;

void PlaceDisplay(HWND display, UINT dpi) {
    SetWindowPos(display, nullptr, ScaleForDpi(kTextLeft, dpi), ScaleForDpi(kTextTop, dpi),
                 ScaleForDpi(kTextWidth, dpi), ScaleForDpi(kTextHeight, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnScreen(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    int left = (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        CentreOnScreen(window);
        HWND display = CreateWindowExW(0, L"static", kInitialCoordinates, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                                       nullptr, reinterpret_cast<LPCREATESTRUCTW>(lParam)->hInstance, nullptr);
        PlaceDisplay(display, DpiForWindow(window));
        SetCoordinateDisplay(display);
        break;
    }
    case WM_DPICHANGED:
        MoveToSuggestedRect(window, lParam);
        PlaceDisplay(GetWindow(window, GW_CHILD), DpiForWindow(window));
        return 0;
    case WM_DESTROY:
        SetCoordinateDisplay(nullptr);
        PostQuitMessage(0);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSW wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Without a brush the client area would keep whatever lay on the screen before.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
}

}  // namespace

int RunCursola(HINSTANCE instance, int showCommand) {
    if (!InstallMouseHook()) MessageBoxW(nullptr, kHookFailedText, kHookFailedCaption, MB_ICONERROR);
    RegisterWindowClass(instance);
    UINT dpi = SystemDpi();
    HWND window = CreateWindowExW(0, kWindowClass, kWindowTitle, kWindowStyle, kStartLeft, kStartTop,
                                  ScaleForDpi(kWidth, dpi), ScaleForDpi(kHeight, dpi), nullptr, nullptr, instance,
                                  nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RemoveMouseHook();
    return int(message.wParam);
}

}  // namespace cursola
