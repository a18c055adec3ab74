// What is on the screen, pixel by pixel, and what a text looks like when drawn
// the way a static control draws it: for checks that texts show as glyphs.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace testsupport {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The screen's pixels in a rectangle of screen coordinates.
PixelImage CaptureScreen(const RECT& screen);
// The client area of a window as it shows on the screen.
PixelImage CaptureClient(HWND window);

// The text drawn with the font at the top left of a width x height picture,
// in the colours a static control uses (window text on the 3D face colour).
PixelImage RenderText(const std::wstring& text, HFONT font, int width, int height, UINT drawFlags);

// Waits until the window's client area shows exactly the expected picture
// (a window just shown may not have painted yet).
bool ClientShows(HWND window, const PixelImage& expected, DWORD timeoutMs);

// Pixels that differ from the picture's top-left pixel (the background).
int InkCount(const PixelImage& image);

// Writes the picture as a 24-bit BMP file.
bool WriteBitmapFile(const PixelImage& image, const std::wstring& path);

// Keeps the picture for people to look at, as a 24-bit BMP in the build tree's
// "screenshots" folder beside "bin"; returns the file's path.
std::wstring SaveScreenshot(const PixelImage& image, const wchar_t* fileName);

}  // namespace testsupport
