// DemoWindow: one plain window with a known picture (a red field with a blue
// square), used to prove that screenshots of the private display work.
#include <windows.h>

namespace {
LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 220));
        FillRect(dc, &client, red);
        RECT square = {20, 20, 120, 120};
        FillRect(dc, &square, blue);
        DeleteObject(red);
        DeleteObject(blue);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"SuiteDemoWindow";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Demo", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
