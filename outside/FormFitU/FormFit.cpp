// Ties a window to its saved placement and its anchored controls through a
// window subclass that lives as long as the window.
#include "Anchors.h"
#include "DiagLog.h"
#include "Placement.h"
#include <commctrl.h>
#include <algorithm>

namespace {
// Fixed subclass id, so Detach and WM_NCDESTROY remove exactly this subclass.
const UINT_PTR kSubclassId = 0x46466974;  // one FormFit state per window
// The property holds the same pointer as the subclass data, letting Detach find the state of an
// earlier attach.
const wchar_t* const kStateProperty = L"FormFit.State";

// Heap-owned by the subclass. It is freed either by Detach or on WM_NCDESTROY.
struct FittedWindow {
    HKEY root;
    std::wstring subKey;
    Anchors anchors;
    SIZE minimumFrame = {};  // zero when the window may shrink freely
    HWND grip = nullptr;
    bool maximizeWhenShown = false;  // saved maximized while the window was still hidden
};

HMODULE ThisModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &self);
    return self;
}

// Adds a sizing border while keeping the client area as it was, so that the
// controls' places stay right.
void AddSizingBorder(HWND window) {
    LONG style = GetWindowLongW(window, GWL_STYLE);
    if (style & WS_THICKFRAME) return;
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    style |= WS_THICKFRAME;
    SetWindowLongW(window, GWL_STYLE, style);
    RECT wanted = client;
    // The frame is recomputed from the old client size under the new style, so adding the border
    // enlarges the frame rather than shrinking the client area.
    AdjustWindowRectEx(&wanted, style, GetMenu(window) != nullptr, GetWindowLongW(window, GWL_EXSTYLE));
    SetWindowPos(window, nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Puts the grip in the bottom-right corner at the bottom of the z-order. It is hidden while the
// window is maximized.
void PlaceGrip(HWND window, HWND grip) {
    if (!grip) return;
    RECT client;
    GetClientRect(window, &client);
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    SetWindowPos(grip, HWND_BOTTOM, client.right - cx, client.bottom - cy, cx, cy, SWP_NOACTIVATE);
    ShowWindow(grip, IsZoomed(window) ? SW_HIDE : SW_SHOW);
}

// A saved frame smaller than the minimum is enlarged first. Only top-level windows are pulled into
// a monitor's work area.
void Restore(HWND window, FittedWindow& fitted) {
    Placement saved;
    if (!LoadPlacement(fitted.root, fitted.subKey, saved)) return;
    RECT frame = saved.frame;
    if (fitted.minimumFrame.cx) {
        frame.right = std::max(frame.right, frame.left + fitted.minimumFrame.cx);
        frame.bottom = std::max(frame.bottom, frame.top + fitted.minimumFrame.cy);
    }
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) frame = FitIntoMonitor(frame);
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A window that is not shown yet is maximized when it first shows.
    if (saved.maximized && IsWindowVisible(window)) ShowWindow(window, SW_MAXIMIZE);
    else fitted.maximizeWhenShown = saved.maximized;
}

LRESULT CALLBACK FittedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto fitted = reinterpret_cast<FittedWindow*>(data);
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            // Minimizing is skipped, so the controls keep their places for when the window is
            // restored.
            fitted->anchors.Apply(window);
            PlaceGrip(window, fitted->grip);
        }
        break;
    case WM_GETMINMAXINFO:
        // The frame size at attach becomes the smallest size the user can drag to.
        if (fitted->minimumFrame.cx) {
            auto info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {fitted->minimumFrame.cx, fitted->minimumFrame.cy};
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        if (wParam && fitted->maximizeWhenShown) {
            fitted->maximizeWhenShown = false;
            // Posted rather than done inline, so the maximize happens after the show that is in
            // progress.
            PostMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        }
        break;
    case WM_DESTROY:
        // Saved on WM_DESTROY, while the window still has its placement to read.
        if (fitted->root && !fitted->subKey.empty()) SavePlacement(fitted->root, fitted->subKey, CurrentPlacement(window));
        break;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the window's last message, so the state is released here. The grip, as a
        // child, is destroyed along with the window.
        RemoveWindowSubclass(window, FittedProc, kSubclassId);
        RemovePropW(window, kStateProperty);
        delete fitted;
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Used when attaching a second time to a live window. The grip is destroyed explicitly because the
// window itself survives.
void Detach(HWND window) {
    auto old = static_cast<FittedWindow*>(GetPropW(window, kStateProperty));
    if (!old) return;
    RemoveWindowSubclass(window, FittedProc, kSubclassId);
    RemovePropW(window, kStateProperty);
    if (old->grip) DestroyWindow(old->grip);
    delete old;
}
}  // namespace

FORMFIT_API BOOL __cdecl FormFitAttach(HWND window, const FormFitAnchor* anchors, BOOL makeResizable, HKEY root,
                                       const wchar_t* subKey, DWORD, BOOL sizeGrip) {
    DiagLogBindBeside(ThisModule());
    if (!IsWindow(window)) {
        DiagLog(L"FormFit: %p is not a window", window);
        return FALSE;
    }
    if (!root || !subKey || !*subKey) DiagLog(L"FormFit: no registry key given; the placement is not kept");
    // Runs before the new state is built, so a window never carries two FittedWindow states.
    Detach(window);  // a second call replaces the first
    // Only root and subKey are set here; the other fields keep their defaults.
    auto fitted = new FittedWindow{root, subKey ? subKey : L""};
    if (makeResizable) {
        AddSizingBorder(window);
        RECT frame;
        GetWindowRect(window, &frame);
        // Measured after the border is added, so the minimum is the frame the window has right
        // now.
        fitted->minimumFrame = {frame.right - frame.left, frame.bottom - frame.top};
        // Anchors are recorded only for resizable windows; otherwise the list is ignored and Apply
        // does nothing.
        fitted->anchors.Record(window, anchors);
    }
    if (sizeGrip) {
        fitted->grip = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                       0, 0, 0, 0, window, nullptr, ThisModule(), nullptr);
        PlaceGrip(window, fitted->grip);
    }
    if (!SetWindowSubclass(window, FittedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(fitted))) {
        DiagLog(L"FormFit: cannot follow window %p", window);
        delete fitted;
        return FALSE;
    }
    SetPropW(window, kStateProperty, fitted);
    // Restoring runs last, after the subclass is in place, so the resize it causes passes through
    // FittedProc and the anchored controls follow it.
    if (root && !fitted->subKey.empty()) Restore(window, *fitted);
    return TRUE;
}
