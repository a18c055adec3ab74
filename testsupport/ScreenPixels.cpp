/*
 * Takes pictures as PixelImage. Each picture is drawn into a fresh bitmap selected into a memory
 * DC, read back as 32-bit top-down pixels and turned into COLORREF values. Screen captures copy
 * from the screen DC. RenderText draws text the way a static control does, so tests can compare a
 * window's client area with the expected glyphs, count the pixels that differ from the background,
 * or keep a picture as a BMP file.
 */
#include "ScreenPixels.h"
#include "TestSupport.h"

namespace testsupport {
namespace {

PixelImage ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> raw(size_t(width) * size_t(height));
    // Because of the negative height the rows arrive top row first, matching PixelImage's order.
    GetDIBits(dc, bitmap, 0, UINT(height), raw.data(), &info, DIB_RGB_COLORS);
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(raw.size());
    // Each 32-bit pixel holds blue in its low byte and red in bits 16 to 23, the reverse of
    // COLORREF. For example, 0x00112233 becomes RGB(0x11, 0x22, 0x33), which is 0x00332211.
    for (DWORD bgr : raw) image.pixels.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    return image;
}

// Runs draw() on a memory DC holding a fresh width x height bitmap and returns its pixels.
template <typename Draw>
PixelImage Picture(int width, int height, Draw draw) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    // old is kept so that the DC's original bitmap can be put back.
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The screen DC is passed too, as the source for copies.
    draw(memory, screen);
    // The bitmap is taken out of the DC before GetDIBits, which wants a bitmap that is not
    // selected into any DC.
    SelectObject(memory, old);
    PixelImage image = ReadBitmap(memory, bitmap, width, height);
    // Freed only after the pixels are read; the memory DC and the screen DC are released last.
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

}  // namespace

PixelImage CaptureScreen(const RECT& screen) {
    // Width and height come straight from the rectangle, so its right and bottom edges are
    // exclusive.
    int width = screen.right - screen.left, height = screen.bottom - screen.top;
    return Picture(width, height, [&](HDC memory, HDC source) {
        BitBlt(memory, 0, 0, width, height, source, screen.left, screen.top, SRCCOPY);
    });
}

PixelImage CaptureClient(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    // Converts both corners of the client rectangle to screen coordinates. The capture then shows
    // whatever covers that area, other windows included.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return CaptureScreen(client);
}

PixelImage RenderText(const std::wstring& text, HFONT font, int width, int height, UINT drawFlags) {
    return Picture(width, height, [&](HDC memory, HDC) {
        RECT all = {0, 0, width, height};
        FillRect(memory, &all, GetSysColorBrush(COLOR_3DFACE));
        HGDIOBJ oldFont = SelectObject(memory, font);
        SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(memory, GetSysColor(COLOR_3DFACE));
        DrawTextW(memory, text.c_str(), -1, &all, drawFlags);
        SelectObject(memory, oldFont);
    });
}

bool ClientShows(HWND window, const PixelImage& expected, DWORD timeoutMs) {
    // Compares only the pixel vectors, capturing again each period until they match or the timeout
    // passes.
    return PumpUntil([&] { return CaptureClient(window).pixels == expected.pixels; }, timeoutMs);
}

int InkCount(const PixelImage& image) {
    int count = 0;
    // Counts against the first pixel, which is taken as the background.
    for (COLORREF pixel : image.pixels) count += pixel != image.pixels.front();
    return count;
}

bool WriteBitmapFile(const PixelImage& image, const std::wstring& path) {
    // Each BMP row is 3 bytes per pixel rounded up to a multiple of 4; a width of 5 gives 15
    // bytes, padded to 16.
    int rowBytes = (image.width * 3 + 3) & ~3;  // bottom-up rows, each padded to 4 bytes
    std::string pixels(size_t(rowBytes) * image.height, '\0');
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            COLORREF c = image.At(x, y);
            // BMP rows run bottom-up, so picture row y goes to file row height-1-y, with bytes in
            // blue, green, red order.
            char* at = &pixels[size_t(image.height - 1 - y) * rowBytes + x * 3];
            at[0] = char(GetBValue(c)), at[1] = char(GetGValue(c)), at[2] = char(GetRValue(c));
        }
    // A positive height marks the rows as bottom-up.
    BITMAPINFOHEADER info = {sizeof info, image.width, image.height, 1, 24, BI_RGB, DWORD(pixels.size())};
    // 0x4D42 is the "BM" signature, and the last field is where the pixels start, right after both
    // headers.
    BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof file + sizeof info + pixels.size()), 0, 0,
                             DWORD(sizeof file + sizeof info)};
    return WriteFileBytes(path, std::string(reinterpret_cast<char*>(&file), sizeof file) +
                                    std::string(reinterpret_cast<char*>(&info), sizeof info) + pixels);
}

std::wstring SaveScreenshot(const PixelImage& image, const wchar_t* fileName) {
    std::wstring folder = JoinPath(ExeDirectory(), L"..\\screenshots");
    // Fails without effect when the folder already exists.
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = JoinPath(folder, fileName);
    // The write's result is not checked; the path is returned either way.
    WriteBitmapFile(image, path);
    return path;
}

}  // namespace testsupport
