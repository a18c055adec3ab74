// The DPI helpers: scaling of lengths, whole-number picture scales, fonts made
// for another DPI and bitmaps multiplied pixel for pixel.
#include <gtest/gtest.h>
#include "Dpi.h"

namespace {
const UINT kPicture = 101;

struct Scaling {
    int value;
    UINT dpi;
    int scaled;
};

TEST(Dpi, ScalesLengthsFrom96) {
    const Scaling cases[] = {{16, 96, 16}, {16, 120, 20}, {16, 144, 24}, {16, 192, 32}, {5, 144, 8},
                             {-11, 192, -22}, {0, 192, 0}, {42, 288, 126}};
    for (const Scaling& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
        EXPECT_EQ(UnscaleForDpi(c.scaled, c.dpi), c.value) << c.scaled << " at " << c.dpi;
    }
}

TEST(Dpi, PicturesGrowByWholeNumbers) {
    const struct {
        UINT dpi;
        int scale;
    } cases[] = {{72, 1}, {96, 1}, {120, 1}, {143, 1}, {144, 2}, {192, 2}, {239, 2}, {240, 3}, {288, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(PictureScaleForDpi(c.dpi), c.scale) << c.dpi;
        EXPECT_EQ(SmallIconSizeForDpi(c.dpi), 16 * c.scale) << c.dpi;
    }
}

TEST(Dpi, WindowDpiIsTheSessionsWithoutPerMonitorAnswers) {
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC screen = GetDC(nullptr);
    UINT screenDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(SystemDpi(), screenDpi);
    EXPECT_EQ(DpiForWindow(window), SystemDpi());
    EXPECT_EQ(DpiForWindow(nullptr), SystemDpi());
    DestroyWindow(window);
}

TEST(Dpi, FontCopiesGrowWithTheDpi) {
    LOGFONTW made = {};
    ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof made, &made));
    const UINT dpis[] = {96, 144, 192};
    for (UINT dpi : dpis) {
        HFONT font = CreateGuiFontForDpi(dpi);
        ASSERT_NE(font, nullptr);
        LOGFONTW face = {};
        ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
        EXPECT_EQ(face.lfHeight, MulDiv(made.lfHeight, dpi, SystemDpi())) << dpi;
        EXPECT_STREQ(face.lfFaceName, made.lfFaceName);
        DeleteObject(font);
    }
    EXPECT_EQ(CreateFontCopyForDpi(nullptr, 192), nullptr);
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

TEST(Dpi, BitmapsAreMultipliedPixelForPixel) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    HBITMAP source = LoadBitmapScaled(self, kPicture, 1);
    ASSERT_NE(source, nullptr);
    BITMAP facts = {};
    GetObjectW(source, sizeof facts, &facts);
    ASSERT_EQ(facts.bmWidth, 16);
    const int scales[] = {2, 3};
    for (int scale : scales) {
        HBITMAP scaled = LoadBitmapScaled(self, kPicture, scale);
        ASSERT_NE(scaled, nullptr);
        BITMAP big = {};
        GetObjectW(scaled, sizeof big, &big);
        EXPECT_EQ(big.bmWidth, 16 * scale);
        EXPECT_EQ(big.bmHeight, 16 * scale);
        int differing = 0;
        for (int y = 0; y < 16 * scale; ++y)
            for (int x = 0; x < 16 * scale; ++x)
                differing += PixelOf(scaled, x, y) != PixelOf(source, x / scale, y / scale);
        EXPECT_EQ(differing, 0) << "pixels not taken from their source pixel at scale " << scale;
        DeleteObject(scaled);
    }
    DeleteObject(source);
    EXPECT_EQ(LoadBitmapScaled(self, 999, 2), nullptr);
    EXPECT_EQ(ScaleBitmap(nullptr, 2), nullptr);
}
}  // namespace
