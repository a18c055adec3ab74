// CSizingControlBarG: a sizing bar with a caption strip: a gripper to drag the
// bar to another side (or off the frame, to float it) and a small close button
// that hides the bar.
#pragma once
#include "CSizingControlBar.h"

class CSizingControlBarG : public CSizingControlBar {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int CaptionHeight() const override;
    void PaintCaption(HDC dc, const RECT& caption) override;
    bool OnCaptionPress(POINT client) override;
    RECT CloseButtonRect() const;
    void DrawCloseButton(HDC dc) const;

private:
    bool moving_ = false;
};
