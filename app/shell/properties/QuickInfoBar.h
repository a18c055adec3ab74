// QuickInfoBar: the "Quick Info" docking bar, which keeps describing the
// window under the mouse pointer and the colour of the pixel under it.
#pragma once
#include "CSizingControlBarCF.h"
#include "HtmlTemplateCache.h"
#include "WString.h"

class QuickInfoBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);
    static constexpr UINT_PTR kTimer = 100;
    static constexpr UINT kTickMs = 1;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTick();
    HWND page_ = nullptr;
    HWND lastWindow_ = nullptr;
    POINT lastPointer_ = {};
    // The page filled with the window under the pointer, before the pixel's colour goes in.
    WString described_;
    HtmlTemplateCache template_{HtmlTemplateKind::WindowInfo};
    WString shown_;
};

// Fills "$cursor-colour-rgb$", "$cursor-colour-hex$" and "$cursor-colour-HTML$".
void FillCursorColour(WString& html, COLORREF colour);
// The colour of one screen pixel, layered windows included.
COLORREF ScreenPixel(POINT screen);
