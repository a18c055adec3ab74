/*
 * Binds to a window handle and caches that window's class name until SetWindow rebinds it; the
 * first instance loads the style table.
 */
#include "WindowInfo.h"
#include "StyleTable.h"

WindowInfo::WindowInfo() {
    if (!StyleTableLoaded()) LoadStyleTable(nullptr);
}

WindowInfo::WindowInfo(HWND window) : WindowInfo() { window_ = window; }

WindowInfo::~WindowInfo() = default;

void WindowInfo::SetWindow(HWND window) {
    className_ = WString();
    window_ = window;
}

WString WindowInfo::ClassName() {
    if (!className_.IsEmpty()) return className_;
    if (!IsWindow(window_)) return className_;
    wchar_t name[1024];
    int length = GetClassNameW(window_, name, 1024);
    // A class name that cannot be read is cached as a fixed message, so the window is not asked
    // again.
    className_ = length > 0 ? WString(name, length) : WString(L"No class name for this window");
    return className_;
}
