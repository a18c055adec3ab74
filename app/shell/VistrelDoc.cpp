#include "VistrelDoc.h"

void CVistrelView::OnDraw(HDC dc, const RECT& client) {
    RECT text = client;
    InflateRect(&text, -16, -16);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc,
              L"Welcome to Vistrel.\n\n"
              L"Vistrel lists the windows on this desktop, shows their properties and records the messages they "
              L"receive.",
              -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}
