// CSizingControlBar: a bar that docks to any side of the frame or floats, and
// is resized by dragging its inner edge (its thickness) or its trailing edge
// (its share of the row). It keeps one size per situation: docked
// horizontally, docked vertically and floating, none below its minimum.
// Sizes in memory are pixels at the bar's DPI; in the profile they are kept
// at 96 DPI, so that a layout saved on one monitor fits another.
#pragma once
#include "DockEdge.h"
#include "Dpi.h"
#include "RegistryProfile.h"
#include "Window.h"

class DockSite;

class CSizingControlBar : public Window {
public:
    bool CreateBar(const wchar_t* title, DockSite& site, UINT barId);
    UINT BarId() const { return barId_; }
    const WString& Title() const { return title_; }
    DockSite& Site() const { return *site_; }

    DockEdge Edge() const { return edge_; }
    DockEdge LastDockedEdge() const { return lastDocked_; }
    void SetEdge(DockEdge edge);
    bool IsShown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

    SIZE HorzSize() const { return sizeHorz_; }
    SIZE VertSize() const { return sizeVert_; }
    SIZE FloatSize() const { return sizeFloat_; }
    void SetFloatSize(SIZE size);
    // Sizes for the situations, each kept at least at its minimum.
    void SetHorzSize(SIZE size);
    void SetVertSize(SIZE size);

    // Which edges of the docked bar can be dragged; set by the dock site's layout.
    void SetDragEdges(bool thickness, bool length) {
        thicknessEdge_ = thickness;
        lengthEdge_ = length;
    }

    // The DPI the bar is shown at, and a size given at 96 DPI at that DPI.
    UINT Dpi() const { return dpi_; }
    SIZE ScaledSize(SIZE at96) const;

    // Profile section "<base>-SCBar-<id>" with the six size values (96 DPI).
    void SaveSizes(const RegistryProfile& profile, const wchar_t* baseSection) const;
    void LoadSizes(const RegistryProfile& profile, const wchar_t* baseSection);

    // The window shown in the bar below its caption.
    void SetContent(HWND content);
    virtual void RefreshFocusLook() {}

    static constexpr int kSplitter = 5;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual int CaptionHeight() const { return 0; }
    virtual void PaintCaption(HDC dc, const RECT& caption) {}
    // A press in the caption area that the caption did not take.
    virtual bool OnCaptionPress(POINT client) { return false; }
    RECT ContentRect() const;
    int Px(int at96) const;
    // A new DPI (a move to another monitor): sizes and drawing follow it.
    virtual void OnDpiChanged(UINT oldDpi);

    SIZE minimum_ = {40, 40};  // at 96 DPI

private:
    enum class Drag { kNone, kThickness, kLength };
    Drag DragAt(POINT client) const;
    RECT SplitterRect(Drag which) const;
    void FinishDrag(Drag finished, POINT client);
    void LayoutContent();
    void Paint();

    SIZE Minimum() const { return ScaledSize(minimum_); }

    DockSite* site_ = nullptr;
    UINT dpi_ = kBaseDpi;
    UINT barId_ = 0;
    WString title_;
    DockEdge edge_ = kDockLeft;
    DockEdge lastDocked_ = kDockLeft;
    bool shown_ = true;
    SIZE sizeHorz_ = {200, 100};
    SIZE sizeVert_ = {200, 200};
    SIZE sizeFloat_ = {200, 200};
    bool thicknessEdge_ = true;
    bool lengthEdge_ = false;
    HWND content_ = nullptr;
    Drag drag_ = Drag::kNone;
    POINT dragStart_ = {};
};
