// The program's icon, drawn at start: a serial plug in front of a key cap.
#include <windows.h>

#include "App.h"

HICON CreateProgramIcon() {
    const int size = 32;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The colour image matches the screen's format. The mask is one bit per pixel.
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    // Only the memory DC is needed from here on, so the screen DC goes back at once.
    ReleaseDC(nullptr, screen);

    HGDIOBJ old = SelectObject(dc, colour);
    RECT all = {0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH keyCap = CreateSolidBrush(RGB(230, 230, 230));
    HBRUSH plug = CreateSolidBrush(RGB(0, 90, 200));
    // The key cap covers the lower part of the icon. The plug body, drawn after it, overlaps the
    // cap's top edge.
    RECT cap = {2, 8, 30, 30};
    FillRect(dc, &cap, keyCap);
    RECT body = {8, 2, 24, 16};
    FillRect(dc, &body, plug);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT letter = {2, 16, 30, 30};
    DrawTextA(dc, "S", 1, &letter, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DeleteObject(keyCap);
    DeleteObject(plug);

    // In the mask, white leaves the screen showing through the black colour pixels, and black
    // keeps the cap and plug opaque.
    SelectObject(dc, mask);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT opaqueCap = cap, opaqueBody = body;
    FillRect(dc, &opaqueCap, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &opaqueBody, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The original bitmap is put back so that neither of ours is still selected when the DC is
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);

    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so ours can be freed whether or not the icon was
    // made.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}
