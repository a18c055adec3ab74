// Tessaly's controls: kind, text, font and place, laid out in twips.
#pragma once
#include <windows.h>
#include <cstddef>

namespace tessaly {

enum class FontKind { kSong, kTahoma };

struct ControlSpec {
    int id;
    const char* className;
    DWORD style;      // besides WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    UINT textId;      // string resource, 0 for no text
    int left, top, width, height;  // twips, relative to the client area
    FontKind font;
};

struct ControlTable {
    const ControlSpec* controls;
    size_t count;
};

extern const ControlTable kControls;

// The client area of the window, in twips.
constexpr int kClientWidthTwips = 6465;
constexpr int kClientHeightTwips = 5040;
// Fonts are 9 points.
constexpr int kFontPoints = 9;

// Screen pixels per inch; a twip is 1/1440 inch.
struct ScreenScale {
    int dpiX;
    int dpiY;
    int X(int twips) const { return MulDiv(twips, dpiX, 1440); }
    int Y(int twips) const { return MulDiv(twips, dpiY, 1440); }
};
// The session's DPI, for what is made before its window exists.
ScreenScale CurrentScreenScale();
// The DPI the window is shown at.
ScreenScale WindowScale(HWND window);

}  // namespace tessaly
