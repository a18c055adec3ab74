/*
 * Reads the new window's class watch once more, when the window is reported, and either gives the
 * watcher's capture to a messages view or drops it.
 */
#include "ClassWatchViews.h"
#include "ClassWatchStore.h"
#include "VistrelDocMessages.h"
#include "Watcher.h"
#include "WindowActions.h"

void OpenViewsForNewWindow(HWND window) {
    wchar_t className[256] = L"";
    ClassWatch watch;
    // A window that is gone, an unnamed class, no watch or a disabled watch each leave wanted
    // false.
    bool wanted = IsWindow(window) && GetClassNameW(window, className, 256) > 0 &&
                  FindClassWatch(className, watch) && watch.enabled;
    if (wanted && watch.messages) OpenMessageWindow(window);
    else DropUntakenCapture(window);  // the watch went, or the window did, since the capture began
    if (wanted && watch.properties) ShowProperties(window);
}

void DropUntakenCapture(HWND window) {
    // A capture that a messages view has already taken is left alone.
    if (CVistrelDocMessages::AllFor(window).empty()) DropCaptureList(window);
}
