/*
 * Creates GDI fonts on demand for each distinct face, pixel height and style, and keeps each
 * handle with its ascent, descent and space width in a vector whose indices serve as font ids.
 * Creating a font and measuring text both go through one memory DC. The index of the font
 * currently selected into that DC is remembered, so repeated measurements with one font skip
 * SelectObject.
 */
#include "FontCache.h"

FontCache::FontCache() : dc_(CreateCompatibleDC(nullptr)) {}

FontCache::~FontCache() {
    Clear();
    DeleteDC(dc_);
}

void FontCache::Clear() {
    // A stock font is selected first so that no cached font is still selected in the DC when it is
    // deleted. selected_ is reset so that the next Select really selects a font.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    for (Entry& entry : fonts_) DeleteObject(entry.handle);
    fonts_.clear();
    selected_ = -1;
}

int FontCache::Get(const FontKey& key) {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].key == key) return static_cast<int>(i);
    LOGFONTW logFont = {};
    // A negative lfHeight asks GDI for the character height rather than the cell height.
    logFont.lfHeight = -key.height;
    logFont.lfWeight = key.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = key.italic;
    logFont.lfUnderline = key.underline;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(logFont.lfFaceName, key.face.c_str(), LF_FACESIZE);
    HFONT handle = CreateFontIndirectW(&logFont);
    if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.push_back({key, handle, 0, 0, 0});
    int font = static_cast<int>(fonts_.size()) - 1;
    // Get leaves the new font selected, and that selection is recorded in selected_.
    Select(font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc_, &metrics);
    fonts_[font].ascent = metrics.tmAscent;
    fonts_[font].descent = metrics.tmDescent;
    fonts_[font].spaceWidth = Width(font, L" ", 1);
    return font;
}

void FontCache::Select(int font) {
    if (selected_ == font) return;
    SelectObject(dc_, fonts_[font].handle);
    selected_ = font;
}

int FontCache::Width(int font, const wchar_t* text, int length) {
    if (length <= 0) return 0;
    Select(font);
    SIZE size = {};
    GetTextExtentPoint32W(dc_, text, length, &size);
    return size.cx;
}
