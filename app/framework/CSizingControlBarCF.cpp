/*
 * Paints a sizing bar's caption as a horizontal colour gradient with the bar's title in bold, and
 * draws the close button inherited from CSizingControlBarG over it. The colours switch between the
 * active and inactive caption colours. RefreshFocusLook tracks whether the keyboard focus is in
 * the bar and repaints only when that changes. The caption font is made on first use, made again
 * whenever the bar's DPI differs from the DPI it was made for, and freed by the destructor.
 */
#include "CSizingControlBarCF.h"

namespace {
// Blend divides by kGradientSteps - 1, so band 0 is exactly `from` and band 63 is exactly `to`.
constexpr int kGradientSteps = 64;

// Marks the font as found and returns 0, which stops the enumeration at the first match.
int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// True when GDI enumerates at least one family under this face name; lstrcpynW cuts the name to
// fit LF_FACESIZE.
bool FontInstalled(const wchar_t* face) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// Integer interpolation, for example from 0 to 255 at step 32: 0 + 255 * 32 / 63 = 129; a falling
// channel works too, since the arithmetic is in int.
BYTE Blend(BYTE from, BYTE to, int step) { return static_cast<BYTE>(from + (to - from) * step / (kGradientSteps - 1)); }

void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to) {
    int width = rect.right - rect.left;
    for (int step = 0; step < kGradientSteps; ++step) {
        // Band edges come from width * step / 64, so the bands tile the rect without gaps; with
        // width 100, band 0 is 0..1 and band 63 is 98..100, and a rect narrower than 64 pixels
        // gets some empty bands.
        RECT band = {rect.left + width * step / kGradientSteps, rect.top, rect.left + width * (step + 1) / kGradientSteps,
                     rect.bottom};
        COLORREF colour = RGB(Blend(GetRValue(from), GetRValue(to), step), Blend(GetGValue(from), GetGValue(to), step),
                              Blend(GetBValue(from), GetBValue(to), step));
        // Each band gets its own brush, which is deleted as soon as the band is filled.
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
}
}  // namespace

CSizingControlBarCF::~CSizingControlBarCF() {
    if (font_) DeleteObject(font_);
}

HFONT CSizingControlBarCF::CaptionFont() {
    // A font made for another DPI is dropped, so that the next lines make it again at the current
    // scale.
    if (font_ && fontDpi_ != Dpi()) {
        DeleteObject(font_);
        font_ = nullptr;
    }
    if (!font_) {
        fontDpi_ = Dpi();
        LOGFONTW face = {};
        // A negative height asks for the character height rather than the cell height; the value
        // 11 is passed through Px.
        face.lfHeight = -Px(11);
        face.lfWeight = FW_BOLD;
        face.lfCharSet = DEFAULT_CHARSET;
        // Tahoma when it is installed, otherwise Arial; this is checked each time the font is
        // made.
        lstrcpynW(face.lfFaceName, FontInstalled(L"Tahoma") ? L"Tahoma" : L"Arial", LF_FACESIZE);
        font_ = CreateFontIndirectW(&face);
    }
    return font_;
}

void CSizingControlBarCF::RefreshFocusLook() {
    HWND focus = GetFocus();
    // The focus counts as inside when it is on the bar itself or on any window below it.
    bool inside = focus && (focus == hwnd_ || IsChild(hwnd_, focus));
    if (inside == focused_) return;
    focused_ = inside;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void CSizingControlBarCF::PaintCaption(HDC dc, const RECT& caption) {
    COLORREF from = GetSysColor(focused_ ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(focused_ ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // When the system has gradient captions turned off, both ends get the same colour and
    // FillGradient paints a flat colour.
    BOOL gradients = FALSE;
    SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradients, 0);
    if (!gradients) to = from;
    FillGradient(dc, caption, from, to);
    HGDIOBJ old = SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(focused_ ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = caption;
    text.left += Px(4);
    // The text stops 2 scaled pixels before the close button, so a long title ends in an ellipsis
    // instead of running under the button.
    text.right = CloseButtonRect().left - Px(2);
    DrawTextW(dc, Title(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
    DrawCloseButton(dc);
}
