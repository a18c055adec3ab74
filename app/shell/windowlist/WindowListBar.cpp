/*
 * Builds the window-list docking bar around its panel and records the most recently created bar as
 * the one Current() returns, clearing that record when that bar is destroyed.
 */
#include "WindowListBar.h"
#include "DockSite.h"
#include "ResourceText.h"
#include "WindowListResources.h"

namespace {
WindowListBar* g_current = nullptr;
}

WindowListBar::~WindowListBar() {
    if (g_current == this) g_current = nullptr;
}

WindowListBar* WindowListBar::Current() { return g_current; }

bool WindowListBar::Create(DockSite& site, UINT barId) {
    WString title = LoadResourceText(IDS_WINDOW_LIST_TITLE);
    if (!CreateBar(title.IsEmpty() ? L"Window List" : title.c_str(), site, barId)) return false;
    if (!panel_.Create(hwnd_)) return false;
    SetContent(panel_.Handle());
    g_current = this;
    return true;
}
