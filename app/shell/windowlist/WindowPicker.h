// WindowPicker: the drag source at the top of the window list. While the user
// drags from it, a frame outlines the window under the pointer and a tooltip
// describes it; on release the window is selected in the list (and with Ctrl
// or Shift held, its messages or properties open).
#pragma once
#include <functional>
#include <memory>
#include <windows.h>

class DragHighlight;
class TrackingToolTip;

class WindowPicker {
public:
    WindowPicker(std::function<void(HWND)> selectInList, std::function<HWND()> selectedInList);
    ~WindowPicker();

    bool Dragging() const { return dragging_; }
    // `owner` is the window that holds the strip and the mouse capture.
    void Start(HWND owner);
    void Track(POINT ownerClient);
    // Tracks where the pointer is now: moves over other programs' windows do
    // not always reach the capture window, so the drag also follows a timer.
    void TrackPointer();
    static constexpr UINT_PTR kTrackTimer = 2;
    static constexpr UINT kTrackMs = 50;
    void Drop(POINT ownerClient);
    void End();
    void PaintStrip(HDC dc, RECT strip) const;

    HWND LastDescribed() const { return lastDescribed_; }

private:
    void RepaintStrip() const;

    std::function<void(HWND)> selectInList_;
    std::function<HWND()> selectedInList_;
    HWND owner_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool dragging_ = false;
    std::unique_ptr<DragHighlight> frame_;
    std::unique_ptr<TrackingToolTip> tip_;
    HWND lastDescribed_ = nullptr;
};
