// CSizingControlBarCF: a sizing bar whose caption shows its title on a colour
// gradient, in the active caption colours while the focus is inside the bar.
#pragma once
#include "CSizingControlBarG.h"

class CSizingControlBarCF : public CSizingControlBarG {
public:
    ~CSizingControlBarCF() override;
    void RefreshFocusLook() override;

protected:
    void PaintCaption(HDC dc, const RECT& caption) override;

private:
    HFONT CaptionFont();
    bool focused_ = false;
    HFONT font_ = nullptr;
    UINT fontDpi_ = 0;  // the DPI font_ was made for
};
