#include "WindowLogLines.h"
#include "WindowLogResources.h"

WString WindowLogLine(HWND window, const wchar_t* className, WindowLogEvent event) {
    return WString::Formatted(event == WindowLogEvent::kCreated ? L"Window %8.8lX, class %s, created."
                                                                : L"Window %8.8lX, class %s, destroyed.",
                              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)), className);
}

int WindowLogMenuIndex(bool onLine, bool windowExists, bool classKnown) {
    if (!onLine) return IDM_LOG_NO_ENTRY;
    if (windowExists) return IDM_LOG_LIVE_ENTRY;
    if (classKnown) return IDM_LOG_GONE_ENTRY;
    return -1;
}
