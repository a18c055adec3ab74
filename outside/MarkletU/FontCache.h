// Fonts of one control, made once per face, height and style and kept with
// their metrics; measurements go through one memory DC.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct FontKey {
    std::wstring face;
    int height = 0;  // pixels
    bool bold = false, italic = false, underline = false;
    bool operator==(const FontKey& other) const {
        return height == other.height && bold == other.bold && italic == other.italic &&
               underline == other.underline && face == other.face;
    }
};

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    int Get(const FontKey& key);
    HFONT Handle(int font) const { return fonts_[font].handle; }
    int Ascent(int font) const { return fonts_[font].ascent; }
    int Descent(int font) const { return fonts_[font].descent; }
    int SpaceWidth(int font) const { return fonts_[font].spaceWidth; }
    int Width(int font, const wchar_t* text, int length);
    void Clear();

private:
    void Select(int font);
    struct Entry {
        FontKey key;
        HFONT handle;
        int ascent, descent, spaceWidth;
    };
    std::vector<Entry> fonts_;
    HDC dc_;
    int selected_ = -1;
};
