// A list box whose rows carry check boxes. The list never ticks a row by
// itself: it asks its parent, which owns the values the ticks stand for and
// sets the marks from them. The box takes the first square of each row (as
// wide as the row is high); a click there or the space bar asks for a toggle.
#pragma once
#include <windows.h>

namespace tessaly {

// Sent to the list's parent: wParam = the list's control id, lParam = the row.
constexpr UINT kRowToggleRequested = WM_APP + 1;

// The list must be an owner-drawn (fixed) list box with strings.
void AttachCheckList(HWND list);
// Rows as high as the list's font needs.
void FitRowHeightToFont(HWND list);
void SetRowTicked(HWND list, int row, bool ticked);
// The parent's WM_DRAWITEM for the list.
void DrawCheckListRow(const DRAWITEMSTRUCT& item);

}  // namespace tessaly
