// Window: a C++ object bound to one HWND. The object receives the window's
// messages through HandleMessage; windows marked self-owning delete their
// object after the last message (WM_NCDESTROY).
#pragma once
#include <windows.h>

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    operator HWND() const { return hwnd_; }

    // Registers a class whose window procedure forwards to Window objects.
    static bool RegisterWindowClass(const wchar_t* className, UINT style = 0, HICON icon = nullptr,
                                    HBRUSH background = nullptr, HCURSOR cursor = nullptr);
    bool Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                HWND parent, HMENU menuOrId);
    // Windows created by someone else (the MDI client) claim their object here.
    static Window* FromHandle(HWND hwnd);

    void Destroy();
    void SetSelfOwned(bool owned) { selfOwned_ = owned; }

    static HINSTANCE Instance();

protected:
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone, before a self-owned object is deleted.
    virtual void OnWindowGone() {}

    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // For windows that another window creates (MDI children): the next window
    // created on this thread through our classes belongs to `window`.
    static void ExpectCreation(Window* window);
    HWND hwnd_ = nullptr;

private:
    static void Attach(HWND hwnd, Window* window);
    static void Detach(HWND hwnd);
    static bool IsOwnClass(HWND hwnd);
    bool selfOwned_ = false;
};
