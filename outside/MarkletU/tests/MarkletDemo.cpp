// MarkletDemo: shows the demo page, or the UTF-8 page file named on the
// command line, in a control that fills a borderless window at the top-left
// corner of the screen, for screenshots.
#include "DemoPage.h"
#include "MarkletApi.h"
#include <string>

namespace {
// Keeps the control, child id 102 as given in wWinMain, filling the frame's client area. Answers
// link notifications with nonzero only when the code is kMarkletLinkActivated and the target
// starts with "copy-". Those links count as handled. Others, such as "#end" on the demo page, get
// 0 and are followed by the control.
LRESULT CALLBACK DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        MoveWindow(GetDlgItem(window, 102), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_NOTIFY: {
        auto notify = reinterpret_cast<const MarkletLinkNotify*>(lParam);
        return notify->header.code == kMarkletLinkActivated && wcsncmp(notify->target, L"copy-", 5) == 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

// Reads the whole file as UTF-8 and returns it as UTF-16; if the file cannot be opened, the
// built-in demo page is shown instead.
std::wstring PageFromFile(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kDemoPage;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    // UTF-8 never needs more UTF-16 units than it has bytes, so a buffer of one wide character per
    // byte always fits; the resize trims it to the count actually converted, which is 0, an empty
    // page, when conversion fails.
    std::wstring page(bytes.size(), L'\0');
    page.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(read), &page[0], static_cast<int>(page.size())));
    return page;
}

// The control class can be used only after MarkletInitialize succeeds, so the program exits with 1
// otherwise. The 1000 by 900 popup at the screen's corner covers the demo page's fixed geometry,
// including the body colour beyond x 800.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t* commandLine, int) {
    if (!MarkletInitialize(instance)) return 1;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"MarkletDemoWindow";
    RegisterClassW(&wc);
    HWND frame = CreateWindowW(L"MarkletDemoWindow", L"Marklet demo", WS_POPUP, 0, 0, 1000, 900, nullptr, nullptr,
                               instance, nullptr);
    HWND page = CreateWindowW(MARKLET_CLASS_NAME, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1000, 900, frame,
                              reinterpret_cast<HMENU>(102), instance, nullptr);
    SendMessageW(page, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    RECT noMargins = {0, 0, 0, 0};
    SendMessageW(page, kMarkletSetOption, kMarkletOptionMargins, reinterpret_cast<LPARAM>(&noMargins));
    // The whole command line is taken as the path, so a quoted path keeps its quote characters,
    // fails to open and falls back to the demo page.
    SetWindowTextW(page, *commandLine ? PageFromFile(commandLine).c_str() : kDemoPage);
    ShowWindow(frame, SW_SHOWNORMAL);
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; testing for > 0 ends the loop in both
    // cases.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
