/*
 * Draws a placed page into a DC for one clip rectangle, shifting page coordinates up by the scroll
 * offset. Layers go in a fixed order, each over the one before: background over the whole clip,
 * then fills, frames, images and text. Any piece outside the clip is skipped. Fonts are selected
 * only when a text piece's font differs from the last one, and the DC's own font is restored at
 * the end.
 */
#include "Painter.h"

namespace {
bool Visible(const RECT& rect, const RECT& clip) {
    RECT overlap;
    return IntersectRect(&overlap, &rect, &clip) != FALSE;
}

RECT Moved(RECT rect, int dy) {
    OffsetRect(&rect, 0, dy);
    return rect;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// TRIVERTEX channels are 16-bit, so each 8-bit value is shifted up (0xFF gives 0xFF00). The fill
// runs left to right, and a failed GradientFill falls back to a plain fill in the left colour.
void Gradient(HDC dc, const RECT& rect, COLORREF left, COLORREF right) {
    TRIVERTEX vertices[2] = {
        {rect.left, rect.top, COLOR16(GetRValue(left) << 8), COLOR16(GetGValue(left) << 8), COLOR16(GetBValue(left) << 8), 0},
        {rect.right, rect.bottom, COLOR16(GetRValue(right) << 8), COLOR16(GetGValue(right) << 8),
         COLOR16(GetBValue(right) << 8), 0},
    };
    GRADIENT_RECT span = {0, 1};
    if (!GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_H)) Fill(dc, rect, left);
}

// Old-style 3D edges: light top-left and dark bottom-right when raised.
void Frame(HDC dc, RECT rect, int thickness, bool raised) {
    COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    COLORREF topLeft = raised ? light : dark, bottomRight = raised ? dark : light;
    // Each round draws a one-pixel ring and shrinks the rectangle by one, stopping early once it
    // is 1 pixel or less across. Example: a 10-pixel square with thickness 3 gets rings at 10, 8
    // and 6.
    for (int i = 0; i < thickness && rect.right - rect.left > 1 && rect.bottom - rect.top > 1; ++i) {
        Fill(dc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
        Fill(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
        Fill(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
        Fill(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
        InflateRect(&rect, -1, -1);
    }
}

void Picture(HDC dc, HDC source, const RECT& rect, const ImagePiece& image, ImageCache& images) {
    if (image.image < 0) {
        Frame(dc, rect, 1, false);
        return;
    }
    // The bitmap is copied as is when the rectangle matches its size and stretched otherwise; the
    // old object is selected back afterwards.
    HGDIOBJ old = SelectObject(source, images.Bitmap(image.image));
    SIZE size = images.Size(image.image);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width == size.cx && height == size.cy) BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
    else StretchBlt(dc, rect.left, rect.top, width, height, source, 0, 0, size.cx, size.cy, SRCCOPY);
    SelectObject(source, old);
}
}  // namespace

void PaintPage(HDC dc, const RECT& clip, const Content& content, const Page& page, FontCache& fonts,
               ImageCache& images, const PaintState& state) {
    int dy = -state.scrollY;
    Fill(dc, clip, state.background);
    for (const FillPiece& fill : page.fills) {
        RECT rect = Moved(fill.rect, dy);
        if (!Visible(rect, clip)) continue;
        if (fill.gradientRight == kNoColour) Fill(dc, rect, fill.colour);
        else Gradient(dc, rect, fill.colour, fill.gradientRight);
    }
    for (const FramePiece& frame : page.frames)
        if (Visible(Moved(frame.rect, dy), clip)) Frame(dc, Moved(frame.rect, dy), frame.thickness, frame.raised);
    if (!page.images.empty()) {
        HDC source = CreateCompatibleDC(dc);
        for (const ImagePiece& image : page.images)
            if (Visible(Moved(image.rect, dy), clip)) Picture(dc, source, Moved(image.rect, dy), image, images);
        DeleteDC(source);
    }
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    int selected = -1;
    for (const TextPiece& text : page.texts) {
        RECT rect = {text.x, text.y + dy, text.x + text.width, text.y + dy + text.height};
        if (!Visible(rect, clip)) continue;
        // selected starts at -1, so the first visible piece always selects its font.
        if (text.font != selected) SelectObject(dc, fonts.Handle(selected = text.font));
        SetTextColor(dc, text.colour);
        ExtTextOutW(dc, text.x, text.y + dy, 0, nullptr, content.text.c_str() + text.start, text.length, nullptr);
        if (state.focusLink >= 0 && text.link == state.focusLink) {
            RECT focus = rect;
            InflateRect(&focus, 1, 0);
            DrawFocusRect(dc, &focus);
        }
    }
    SelectObject(dc, oldFont);
}
