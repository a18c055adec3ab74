// Turns the element tree into blocks of measured inline items.
#pragma once
#include "Boxes.h"
#include "FontCache.h"
#include "HtmlDocument.h"
#include "ImageCache.h"

// baseFont: the control's font (WM_SETFONT); its face and height are size 3.
void BuildContent(const HtmlDocument& document, const LOGFONTW& baseFont, FontCache& fonts, ImageCache& images,
                  Content& content);
