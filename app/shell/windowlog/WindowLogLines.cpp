/*
 * Builds a log line from a handle, a class name and an event kind, and picks the context sub-menu
 * from three facts about the click.
 */
#include "WindowLogLines.h"
#include "WindowLogResources.h"

WString WindowLogLine(HWND window, const wchar_t* className, WindowEvent::Kind kind) {
    const wchar_t* format = kind == WindowEvent::kCreated     ? L"Window %8.8lX, class %s, created."
                            : kind == WindowEvent::kDestroyed ? L"Window %8.8lX, class %s, destroyed."
                                                              : nullptr;
    if (!format) return WString();
    // The handle is cut to unsigned long and printed as eight hex digits, so handle 0x1002A gives
    // 0001002A.
    return WString::Formatted(format, static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)), className);
}

// Checked in order: no line wins first, then a live window; a gone window with an empty class gets
// no menu.
int WindowLogMenuIndex(bool onLine, bool windowExists, bool classKnown) {
    if (!onLine) return IDM_LOG_NO_ENTRY;
    if (windowExists) return IDM_LOG_LIVE_ENTRY;
    if (classKnown) return IDM_LOG_GONE_ENTRY;
    return -1;
}
