/*
 * Builds a status bar with a message pane followed by one pane per indicator string id, and keeps
 * those panes filled. Create loads each indicator's string and, for the three lock-key ids, the
 * virtual key that indicator follows. Layout sizes the panes from those strings, working from the
 * right. UpdateIndicators shows or blanks the lock-key panes from the keyboard's toggle states,
 * while SetIndicatorText fills the other panes. Pane 0 is the message pane, so indicator i is pane
 * i + 1 throughout.
 */
#include "StatusBar.h"
#include <commctrl.h>
#include "CommandIds.h"
#include "ResourceText.h"

namespace {
// A result of 0 marks an indicator whose text its owner sets; SetIndicatorText and
// UpdateIndicators both branch on it.
int KeyOfIndicator(UINT stringId) {
    switch (stringId) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
    }
}
}  // namespace

bool StatusBar::Create(HWND parent, UINT controlId, const std::vector<UINT>& indicators) {
    hwnd_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr),
                            nullptr);
    if (!hwnd_) return false;
    for (UINT id : indicators) indicators_.push_back({id, KeyOfIndicator(id), LoadResourceText(id), false});
    Layout();
    SetMessageText(LoadResourceText(IDS_IDLE_MESSAGE));
    // Every indicator starts with shown false, so this first pass sends text only for the lock
    // keys already toggled on.
    UpdateIndicators();
    return true;
}

int StatusBar::Height() const {
    if (!IsVisible()) return 0;
    RECT rect;
    GetWindowRect(hwnd_, &rect);
    return rect.bottom - rect.top;
}

void StatusBar::Layout() {
    // Lets the bar fit itself to its parent first, so the client width read next is the current
    // one.
    SendMessageW(hwnd_, WM_SIZE, 0, 0);
    RECT client;
    GetClientRect(hwnd_, &client);
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    std::vector<int> edges(indicators_.size() + 1);
    // Room as wide as a vertical scroll bar is left at the right end for the size grip.
    int right = client.right - GetSystemMetrics(SM_CXVSCROLL);
    for (size_t index = indicators_.size(); index > 0; --index) {
        edges[index] = right;
        SIZE extent = {};
        WString text = indicators_[index - 1].text;
        int number = text.Find(L"%ld");
        if (number >= 0) text = text.Mid(0, number) + L"99999999" + text.Mid(number + 3);
        GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
        right -= extent.cx + 12;
    }
    // edges[0] ends the message pane where the first indicator begins, and -1 stretches the last
    // pane to the bar's end. With no indicators the single edge becomes -1, so the message pane
    // spans the whole bar.
    edges[0] = right;
    edges.back() = -1;
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetMessageText(const wchar_t* text) { SendMessageW(hwnd_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text)); }

void StatusBar::SetIndicatorText(UINT stringId, const wchar_t* text) {
    for (size_t index = 0; index < indicators_.size(); ++index) {
        // Lock-key panes are skipped because UpdateIndicators owns their text.
        if (indicators_[index].stringId != stringId || indicators_[index].virtualKey) continue;
        SendMessageW(hwnd_, SB_SETTEXTW, index + 1, reinterpret_cast<LPARAM>(text));
    }
}

void StatusBar::UpdateIndicators() {
    for (size_t index = 0; index < indicators_.size(); ++index) {
        Indicator& indicator = indicators_[index];
        if (!indicator.virtualKey) continue;
        // The low bit of GetKeyState is the key's toggle state; the shown flag keeps an unchanged
        // pane from being sent its text again.
        bool on = indicator.virtualKey && (GetKeyState(indicator.virtualKey) & 1);
        if (on == indicator.shown) continue;
        indicator.shown = on;
        SendMessageW(hwnd_, SB_SETTEXTW, index + 1, reinterpret_cast<LPARAM>(on ? indicator.text.c_str() : L""));
    }
}
