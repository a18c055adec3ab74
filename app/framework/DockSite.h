// DockSite: arranges the frame's docking bars. Each side holds one row of
// bars that share its length; bars elsewhere float in mini frames. The layout
// (order, side, visibility, floating position) is saved to the profile and
// used again only when it names exactly the bars the frame has.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "DockEdge.h"
#include "RegistryProfile.h"

class CSizingControlBar;
class CSCBMiniDockFrameWnd;

class DockSite {
public:
    void Init(HWND frame, std::function<void()> relayout);
    HWND Frame() const { return frame_; }
    void AddBar(CSizingControlBar* bar);
    const std::vector<CSizingControlBar*>& Bars() const { return bars_; }
    CSizingControlBar* BarById(UINT id) const;

    // Docks at the end of the side's row, or right after `beside` when given.
    void DockBar(CSizingControlBar* bar, DockEdge edge, CSizingControlBar* beside = nullptr);
    void FloatBar(CSizingControlBar* bar, POINT screenTopLeft);
    void ShowBar(CSizingControlBar* bar, bool show);
    bool IsBarShown(const CSizingControlBar* bar) const;
    // A bar dragged by its caption and let go at this screen point.
    void DropBar(CSizingControlBar* bar, POINT screen);

    // Places the docked bars inside `area` and shrinks it to what is left.
    void Layout(RECT& area);
    void RecalcLayout() { relayout_(); }
    void RefreshFocusLook();

    void SaveState(const RegistryProfile& profile, const wchar_t* section) const;
    // False, with nothing changed, when there is no saved layout or it names other bars.
    bool LoadState(const RegistryProfile& profile, const wchar_t* section);
    bool SavedStateUsable(const RegistryProfile& profile, const wchar_t* section) const;

private:
    void MoveToEnd(CSizingControlBar* bar, CSizingControlBar* beside);
    void EndFloating(CSizingControlBar* bar);
    void LayoutRow(DockEdge edge, RECT& area);
    DockEdge EdgeNear(POINT frameClient) const;

    HWND frame_ = nullptr;
    std::function<void()> relayout_;
    std::vector<CSizingControlBar*> bars_;
    RECT lastArea_ = {};
};
