#include "QuickInfoBar.h"
#include "Dpi.h"
#include "DiagLog.h"
#include "FillWindowTemplate.h"
#include "HtmlTemplates.h"
#include "MarkletApi.h"
#include "ResourceText.h"
#include "WindowListResources.h"

bool QuickInfoBar::Create(DockSite& site, UINT barId) {
    WString title = LoadResourceText(IDS_QUICK_INFO_TITLE);
    if (!CreateBar(title.IsEmpty() ? L"Quick Info" : title.c_str(), site, barId)) return false;
    page_ = CreateWindowExW(0, MARKLET_CLASS_NAME, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(IDC_QUICK_INFO_PAGE), Instance(), nullptr);
    if (page_) {
        SendMessageW(page_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
        SetContent(page_);
    } else {
        DiagLog(L"The quick info bar has no HTML page (error %lu)", GetLastError());
    }
    SetTimer(hwnd_, kTimer, kTickMs, nullptr);
    return true;
}

void FillCursorColour(WString& html, COLORREF colour) {
    int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    html.Replace(L"$cursor-colour-rgb$", WString::Formatted(L"%03d, %03d, %03d", red, green, blue));
    html.Replace(L"$cursor-colour-hex$", WString::Formatted(L"%02X, %02X, %02X", red, green, blue));
    html.Replace(L"$cursor-colour-HTML$", WString::Formatted(L"#%02X%02X%02X", red, green, blue));
}

COLORREF ScreenPixel(POINT screen) {
    HDC screenDc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screenDc);
    HBITMAP pixel = CreateCompatibleBitmap(screenDc, 1, 1);
    HGDIOBJ old = SelectObject(memory, pixel);
    BitBlt(memory, 0, 0, 1, 1, screenDc, screen.x, screen.y, SRCCOPY | CAPTUREBLT);
    COLORREF colour = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteObject(pixel);
    DeleteDC(memory);
    ReleaseDC(nullptr, screenDc);
    return colour;
}

void QuickInfoBar::OnTick() {
    if (!page_ || !IsShown() || !IsWindowVisible(hwnd_)) return;
    POINT pointer;
    if (!GetCursorPos(&pointer)) return;
    // While the pointer rests on one pixel of one window, that window is not
    // asked again: a tick comes every millisecond, and the window may be
    // another program's, even a hung one. Only the pixel's colour is read anew.
    HWND window = WindowFromPoint(pointer);
    if (described_.IsEmpty() || window != lastWindow_ || pointer.x != lastPointer_.x || pointer.y != lastPointer_.y) {
        lastWindow_ = window;
        lastPointer_ = pointer;
        described_ = template_.Text();
        FillWindowTemplate(described_, window, L"<br>");
    }
    WString html = described_;
    FillCursorColour(html, ScreenPixel(pointer));
    // The same page again would only be laid out and painted again for nothing.
    if (html == shown_) return;
    shown_ = html;
    SetWindowTextW(page_, html);
}

LRESULT QuickInfoBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimer) {
        OnTick();
        return 0;
    }
    if (message == WM_DESTROY) KillTimer(hwnd_, kTimer);
    return CSizingControlBarCF::HandleMessage(message, wParam, lParam);
}
