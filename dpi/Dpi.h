// Dpi: the dots per inch a window is shown at, and the sizes, fonts and
// pictures made for it. Sizes in the programs are written for 96 DPI (100 %)
// and pass through ScaleForDpi on their way to the screen.
// The per-window functions of newer systems are looked up at run time: where
// they are missing the whole session has one DPI, read from the screen.
// Works in ANSI and Unicode programs alike (it calls the W functions itself).
#pragma once
#include <windows.h>
#include <commctrl.h>

// Older headers, or a lower _WIN32_WINNT, leave these out.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

enum : UINT { kBaseDpi = 96 };

// The DPI of the session: GetDpiForSystem, else the screen's LOGPIXELSY.
UINT SystemDpi();
// The DPI the window is shown at: GetDpiForWindow, else SystemDpi().
UINT DpiForWindow(HWND window);
// A length of `value` pixels at 96 DPI, at `dpi` (rounded to nearest).
int ScaleForDpi(int value, UINT dpi);
// The other way: a length at `dpi` in 96-DPI pixels.
int UnscaleForDpi(int value, UINT dpi);
// A copy of `font` (at the session's DPI, as stock and system fonts are) for `dpi`.
HFONT CreateFontCopyForDpi(HFONT font, UINT dpi);
// The default GUI font at `dpi`; the caller deletes it.
HFONT CreateGuiFontForDpi(UINT dpi);
// The default GUI font at `dpi`, made once per DPI and kept for the life of
// the process (like a stock font: never delete it). Falls back to the stock
// font when no font can be made.
HFONT SharedGuiFontForDpi(UINT dpi);
// The same for the DPI a window is shown at.
inline HFONT SharedGuiFontFor(HWND window) { return SharedGuiFontForDpi(DpiForWindow(window)); }
// A bitmap resource drawn at `scale` times its size (a whole number), pixel
// for pixel: every source pixel becomes a square, colours stay exact so colour
// keys still work, and nothing is smoothed. The caller deletes it.
HBITMAP LoadBitmapScaled(HINSTANCE module, UINT id, int scale);
// The same for a bitmap at hand, which stays the caller's; null when `scale` is below 2.
HBITMAP ScaleBitmap(HBITMAP source, int scale);
// How many whole times bigger than at 96 DPI pictures are drawn at `dpi`
// (1 below 144 DPI, 2 from 144 to 239 and so on): bitmaps multiplied by a
// whole number stay sharp.
int PictureScaleForDpi(UINT dpi);
// The edge length of a small icon (16 at 96 DPI) at `dpi`.
int SmallIconSizeForDpi(UINT dpi);
// Moves a window to the rectangle WM_DPICHANGED suggests (its lParam).
void MoveToSuggestedRect(HWND window, LPARAM suggested);
