#include "Dpi.h"

namespace {
typedef UINT(WINAPI* DpiForWindowFn)(HWND);
typedef UINT(WINAPI* DpiForSystemFn)();

FARPROC User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? GetProcAddress(user32, name) : nullptr;
}

UINT ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}
}  // namespace

UINT SystemDpi() {
    static const auto forSystem = reinterpret_cast<DpiForSystemFn>(User32Function("GetDpiForSystem"));
    UINT dpi = forSystem ? forSystem() : 0;
    return dpi ? dpi : ScreenDpi();
}

UINT DpiForWindow(HWND window) {
    static const auto forWindow = reinterpret_cast<DpiForWindowFn>(User32Function("GetDpiForWindow"));
    UINT dpi = forWindow && window ? forWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int ScaleForDpi(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), kBaseDpi); }

int UnscaleForDpi(int value, UINT dpi) { return dpi ? MulDiv(value, kBaseDpi, static_cast<int>(dpi)) : value; }

HFONT CreateFontCopyForDpi(HFONT font, UINT dpi) {
    LOGFONTW face = {};
    if (!font || !GetObjectW(font, sizeof face, &face)) return nullptr;
    UINT made = SystemDpi();
    face.lfHeight = MulDiv(face.lfHeight, static_cast<int>(dpi), static_cast<int>(made));
    face.lfWidth = MulDiv(face.lfWidth, static_cast<int>(dpi), static_cast<int>(made));
    return CreateFontIndirectW(&face);
}

HFONT CreateGuiFontForDpi(UINT dpi) {
    return CreateFontCopyForDpi(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), dpi);
}

HFONT SharedGuiFontForDpi(UINT dpi) {
    // A handful of DPIs at most in one session (one per monitor scale).
    struct Made {
        UINT dpi;
        HFONT font;
    };
    static Made made[8] = {};
    static SRWLOCK lock = SRWLOCK_INIT;
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    AcquireSRWLockExclusive(&lock);
    HFONT found = nullptr;
    for (Made& entry : made) {
        if (entry.dpi == dpi) {
            found = entry.font;
            break;
        }
        if (!entry.dpi) {
            // A full table reuses nothing: past eight DPIs the stock font is used.
            entry = {dpi, CreateGuiFontForDpi(dpi)};
            found = entry.font;
            break;
        }
    }
    ReleaseSRWLockExclusive(&lock);
    return found ? found : stock;
}

int PictureScaleForDpi(UINT dpi) {
    // Halfway between two whole scales goes up: 144 DPI draws 32-pixel icons.
    int scale = static_cast<int>((dpi + kBaseDpi / 2) / kBaseDpi);
    return scale < 1 ? 1 : scale;
}

int SmallIconSizeForDpi(UINT dpi) { return 16 * PictureScaleForDpi(dpi); }

HBITMAP LoadBitmapScaled(HINSTANCE module, UINT id, int scale) {
    HBITMAP source = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
    if (!source || scale <= 1) return source;
    HBITMAP scaled = ScaleBitmap(source, scale);
    DeleteObject(source);
    return scaled;
}

HBITMAP ScaleBitmap(HBITMAP source, int scale) {
    if (!source || scale <= 1) return nullptr;
    BITMAP facts = {};
    GetObjectW(source, sizeof facts, &facts);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HBITMAP scaled = CreateCompatibleBitmap(screen, facts.bmWidth * scale, facts.bmHeight * scale);
    ReleaseDC(nullptr, screen);
    if (scaled && from && to) {
        HGDIOBJ oldFrom = SelectObject(from, source);
        HGDIOBJ oldTo = SelectObject(to, scaled);
        // COLORONCOLOR takes the nearest source pixel: no blended colours.
        SetStretchBltMode(to, COLORONCOLOR);
        StretchBlt(to, 0, 0, facts.bmWidth * scale, facts.bmHeight * scale, from, 0, 0, facts.bmWidth, facts.bmHeight,
                   SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    return scaled;
}

void MoveToSuggestedRect(HWND window, LPARAM suggested) {
    const RECT* place = reinterpret_cast<const RECT*>(suggested);
    if (!place) return;
    SetWindowPos(window, nullptr, place->left, place->top, place->right - place->left, place->bottom - place->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
