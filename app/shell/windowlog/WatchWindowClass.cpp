#include "Application.h"
#include "ClassWatchDialogs.h"
#include "ClassWatchStore.h"
#include "MdiFrame.h"
#include "WindowActions.h"

namespace {
HWND FrameWindow() {
    MdiFrame* frame = Application::Current() ? Application::Current()->MainFrame() : nullptr;
    return frame ? frame->Handle() : nullptr;
}
}  // namespace

// The editor starts from the class's watch when there is one; its result is
// stored at once, without the watch list dialog.
void WatchClassByName(const wchar_t* className, HWND owner) {
    if (!className || !*className) return;
    ClassWatch watch;
    if (!FindClassWatch(className, watch)) watch.className = className;
    if (RunClassWatchEditor(owner ? owner : FrameWindow(), watch, false)) StoreClassWatch(watch);
}

void WatchWindowClass(HWND window) {
    wchar_t className[256] = L"";
    if (GetClassNameW(window, className, 256) > 0) WatchClassByName(className);
}
