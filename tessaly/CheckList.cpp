/*
 * Subclasses an owner-drawn list box so that a press on a row's box square, a quick second press
 * there, or the space bar on the caret row sends kRowToggleRequested to the parent instead of
 * changing anything. The parent answers with SetRowTicked, which keeps each tick as the row's item
 * data (0 or 1) and repaints only that row. DrawCheckListRow, called from the parent's
 * WM_DRAWITEM, reads that item data to draw the box. FitRowHeightToFont sizes the rows from the
 * font the list holds when it is called.
 */
#include "CheckList.h"
#include <commctrl.h>

namespace tessaly {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Rows out of range are dropped, such as -1 from a press outside any box or the caret index of an
// empty list; wParam tells the parent which list asked.
void AskToToggle(HWND list, int row) {
    if (row < 0 || row >= int(SendMessageA(list, LB_GETCOUNT, 0, 0))) return;
    SendMessageA(GetParent(list), kRowToggleRequested, WPARAM(GetDlgCtrlID(list)), LPARAM(row));
}

// The row whose box lies under a client point, or -1.
int RowOfBoxAt(HWND list, POINT point) {
    LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0) return -1;  // below the last row
    int row = LOWORD(hit);
    RECT rect;
    if (SendMessageA(list, LB_GETITEMRECT, WPARAM(row), LPARAM(&rect)) == LB_ERR) return -1;
    // The box is a square as wide as the row is high: in an 18-pixel row, a press 10 pixels from
    // the left edge is on the box and 25 pixels is not.
    return point.x - rect.left < rect.bottom - rect.top ? row : -1;
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        POINT point = {short(LOWORD(lParam)), short(HIWORD(lParam))};
        // The hit test comes before default handling, which selects and focuses the row, so the
        // parent is asked only after the selection has changed.
        int row = RowOfBoxAt(list, point);
        LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        AskToToggle(list, row);
        return result;
    }
    case WM_LBUTTONDBLCLK:
        // A quick second click on a box is a second toggle, not a double click.
        return SendMessageA(list, WM_LBUTTONDOWN, wParam, lParam);
    case WM_CHAR:
        // The space is swallowed so the list box does not treat it as typed input.
        if (wParam == ' ') {
            AskToToggle(list, int(SendMessageA(list, LB_GETCARETINDEX, 0, 0)));
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(list, ListProc, kSubclassId);
        break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void AttachCheckList(HWND list) { SetWindowSubclass(list, ListProc, kSubclassId, 0); }

void FitRowHeightToFont(HWND list) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    // Four pixels of room over the font height: a 13-pixel font gives 17-pixel rows.
    SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight + 4, 0));
}

void SetRowTicked(HWND list, int row, bool ticked) {
    LRESULT shown = SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0);
    // A bad row, or a mark that already matches, returns without repainting.
    if (shown == LB_ERR || (shown != 0) == ticked) return;
    SendMessageA(list, LB_SETITEMDATA, WPARAM(row), LPARAM(ticked ? 1 : 0));
    RECT rect;
    if (SendMessageA(list, LB_GETITEMRECT, WPARAM(row), LPARAM(&rect)) != LB_ERR) InvalidateRect(list, &rect, FALSE);
}

void DrawCheckListRow(const DRAWITEMSTRUCT& item) {
    if (item.itemID == UINT(-1)) return;  // an empty list draws only its focus
    HDC dc = item.hDC;
    RECT row = item.rcItem;
    int side = row.bottom - row.top;
    FillRect(dc, &row, GetSysColorBrush(COLOR_WINDOW));

    // The box is inset 2 pixels inside the square: a 17-pixel row at left 0 gets a box from 2 to
    // 15, and the text starts at 18.
    RECT box = {row.left + 2, row.top + 2, row.left + side - 2, row.bottom - 2};
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT | (item.itemData ? DFCS_CHECKED : 0);
    DrawFrameControl(dc, &box, DFC_BUTTON, state);

    RECT text = {row.left + side + 1, row.top, row.right, row.bottom};
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    char name[64] = "";
    SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, LPARAM(name));
    SIZE extent = {};
    GetTextExtentPoint32A(dc, name, lstrlenA(name), &extent);
    // The highlight covers only the text width plus 4 pixels, not the whole row.
    RECT mark = {text.left, text.top, text.left + extent.cx + 4, text.bottom};
    if (selected) FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT inner = {mark.left + 2, mark.top, mark.right, mark.bottom};
    DrawTextA(dc, name, -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &mark);
}

}  // namespace tessaly
