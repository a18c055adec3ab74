// Draws the part of a placed page that lies in a clip rectangle.
#pragma once
#include "FontCache.h"
#include "ImageCache.h"
#include "Page.h"

struct PaintState {
    int scrollY = 0;
    int focusLink = -1;  // drawn with a focus rectangle
    COLORREF background = RGB(255, 255, 255);
};

void PaintPage(HDC dc, const RECT& clip, const Content& content, const Page& page, FontCache& fonts,
               ImageCache& images, const PaintState& state);
