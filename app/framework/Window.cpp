/*
 * Connects HWNDs to Window objects through one shared window procedure, StaticProc, which looks up
 * each message's object and calls its HandleMessage. Windows of the classes registered here keep
 * the object pointer in their extra bytes; other windows keep it in a window property. Create and
 * ExpectCreation set a per-thread pointer, which StaticProc gives to the first window without an
 * object that receives a message. On WM_NCDESTROY the binding is cleared, OnWindowGone runs, and a
 * self-owned object deletes itself.
 */
#include "Window.h"

namespace {
const wchar_t kObjectProperty[] = L"Vistrel-object";
// Windows of our own classes keep their object in their extra bytes, which the
// process reads by itself; a window property is a trip to the window server
// under Wine, paid on every message.
const int kObjectSlot = 0;
// The object of the window whose creation is under way on this thread: its
// first messages arrive before CreateWindowEx returns the handle.
thread_local Window* t_creating = nullptr;
}  // namespace

bool Window::IsOwnClass(HWND hwnd) {
    // A window is of our own class exactly when its class procedure is StaticProc; this decides
    // where the object pointer is kept.
    return reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) == &Window::StaticProc;
}

Window::~Window() {
    // The binding is removed and the handle cleared before DestroyWindow, so the messages sent
    // during destruction go to DefWindowProcW instead of to an object that is being destroyed.
    if (hwnd_ && IsWindow(hwnd_)) {
        Detach(hwnd_);
        HWND gone = hwnd_;
        hwnd_ = nullptr;
        DestroyWindow(gone);
    }
}

HINSTANCE Window::Instance() { return GetModuleHandleW(nullptr); }

bool Window::RegisterWindowClass(const wchar_t* className, UINT style, HICON icon, HBRUSH background,
                                 HCURSOR cursor) {
    WNDCLASSEXW existing = {sizeof existing};
    // A class already registered in this module is accepted as it is, so callers may register
    // before every creation.
    if (GetClassInfoExW(Instance(), className, &existing)) return true;
    WNDCLASSEXW wc = {sizeof wc};
    // One pointer-sized slot at offset kObjectSlot holds the object.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.style = style;
    wc.lpfnWndProc = StaticProc;
    wc.hInstance = Instance();
    wc.hIcon = icon;
    wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0;
}

bool Window::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                    HWND parent, HMENU menuOrId) {
    t_creating = this;
    HWND made = CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, menuOrId, Instance(), nullptr);
    // Also cleared after the call, so a window that sent no message cannot hand the pointer on to
    // a later window.
    t_creating = nullptr;
    return made != nullptr;
}

void Window::ExpectCreation(Window* window) { t_creating = window; }

Window* Window::FromHandle(HWND hwnd) {
    if (IsOwnClass(hwnd)) return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, kObjectSlot));
    return static_cast<Window*>(GetPropW(hwnd, kObjectProperty));
}

void Window::Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void Window::Attach(HWND hwnd, Window* window) {
    window->hwnd_ = hwnd;
    if (IsOwnClass(hwnd)) SetWindowLongPtrW(hwnd, kObjectSlot, reinterpret_cast<LONG_PTR>(window));
    else SetPropW(hwnd, kObjectProperty, window);
}

void Window::Detach(HWND hwnd) {
    if (IsOwnClass(hwnd)) SetWindowLongPtrW(hwnd, kObjectSlot, 0);
    else RemovePropW(hwnd, kObjectProperty);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FromHandle(hwnd);
    if (!window && t_creating) {
        window = t_creating;
        t_creating = nullptr;
        Attach(hwnd, window);
    }
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = window->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        Detach(hwnd);
        window->hwnd_ = nullptr;
        window->OnWindowGone();
        // OnWindowGone runs before the delete and after hwnd_ is cleared, so overrides see the
        // object still alive but no longer bound to a window.
        if (window->selfOwned_) delete window;
    }
    return result;
}
