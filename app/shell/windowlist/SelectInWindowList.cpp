/*
 * Selects a window in the window list, showing the list's bar first if hidden; does nothing
 * without a list.
 */
#include "DockSite.h"
#include "WindowActions.h"
#include "WindowListBar.h"

void SelectInWindowList(HWND window) {
    WindowListBar* bar = WindowListBar::Current();
    if (!bar) return;
    if (!bar->IsShown()) bar->Site().ShowBar(bar, true);
    bar->Panel().SelectWindow(window);
}
