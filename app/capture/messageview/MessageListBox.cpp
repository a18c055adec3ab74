/*
 * Owner-draws a list box of message records with one record pointer per row. Each row has a first
 * line showing icons, number, time, post/send status and name, and may be followed by the record's
 * decoded lines. The object keeps its own copy of the pointers in rows_ beside the list's storage,
 * so adds and deletes must go through AddRow, DeleteRow and DeleteAll to keep the two in step.
 * Deletes bump generation_, which tells a running search that rows were taken away. A subclass
 * procedure intercepts clicks for expanding, lookup and the context menu, and refits font, images
 * and row heights when the DPI changes.
 */
#include "MessageListBox.h"
#include <windowsx.h>
#include <algorithm>
#include "Dpi.h"
#include "Settings.h"
#include "resource.h"

namespace {
// Loaded into the image list in this order, so each image index Draw uses is a position in this
// list.
const UINT kImageIds[MessageListBox::kImageCount] = {IDB_MESSAGE_ICON, IDB_RETURN_ICON, IDB_COLLAPSED_ICON,
                                                     IDB_EXPANDED_ICON, IDB_LOOKUP_ICON};
// ImageList_AddMasked makes the magenta pixels of each bitmap transparent.
const COLORREF kImageMask = RGB(255, 0, 255);
// A list box keeps row heights in a byte; taller rows would be refused.
const int kMaxRowHeight = 255;
// Lengths below are at 96 DPI; the list scales them for the DPI it is shown at.
const int kImageSize = 16;
const int kExpandBoxLeft = 3;
const int kExpandedIndent = 24;
const int kLookupOffset = 21;
const int kIconsWidth = 42;

int TextWidth(HDC dc, const wchar_t* text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    return size.cx;
}

// Where the row's icons start: after the expand box unless lines go beside the name.
}  // namespace

int MessageListBox::IconsLeft(const RECT& row) const {
    return row.left + Px(columns_.oneLine ? kExpandBoxLeft : kExpandedIndent);
}

MessageListBox::~MessageListBox() {
    if (images_) ImageList_Destroy(images_);
    if (font_) DeleteObject(font_);
}

bool MessageListBox::Create(HWND parent, const MessageColumns& columns, MessageListEvents* events) {
    columns_ = columns;
    events_ = events;
    // The list is owner-drawn without LBS_HASSTRINGS, so LB_ADDSTRING stores the record pointer as
    // item data and the list keeps no text. LBS_OWNERDRAWVARIABLE has the list ask each row's
    // height.
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
                                LBS_NOTIFY,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    FitToDpi();
    // The object rides in the window's user data: looking it up must not cost
    // a trip to the window server for every row added.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Subclassing comes after the user data is set, because SubclassProc takes the object from the
    // user data for every message it receives.
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    return true;
}

void MessageListBox::FitToDpi() {
    dpi_ = DpiForWindow(hwnd_);
    // The old font is deleted only after WM_SETFONT has given the list the new one, so the list
    // never holds a deleted font. A null font falls back to the stock GUI font.
    HFONT old = font_;
    font_ = CreateGuiFontForDpi(dpi_);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (old) DeleteObject(old);
    MeasureFont();
    if (images_) ImageList_Destroy(images_);
    LoadImages();
    // Row heights depend on lineHeight_, which MeasureFont has just changed, so every row is
    // measured again.
    for (int row = 0; row < Count(); ++row) SendMessageW(hwnd_, LB_SETITEMHEIGHT, row, RowHeight(*rows_[row]));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void MessageListBox::MeasureFont() {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    lineHeight_ = metrics.tmHeight;
    numberWidth_ = 10 * metrics.tmAveCharWidth;
    MessageTime widest = {};
    widest = SYSTEMTIME{0, 0, 0, 0, 23, 44, 44, 444};
    widest.microsecond = 444;
    // The time column is the measured width of the sample time 23:44:44.444 with 444 microseconds,
    // plus a 20-pixel gap.
    timeWidth_ = TextWidth(dc, FormatPreciseMessageTime(widest)) + Px(20);
    statusWidth_ = TextWidth(dc, L"(P)") + Px(10);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
}

void MessageListBox::LoadImages() {
    // The 16-pixel pictures are multiplied pixel for pixel, never smoothed.
    int scale = PictureScaleForDpi(dpi_);
    // With a scale of 2, each picture is 32 by 32 pixels.
    images_ = ImageList_Create(kImageSize * scale, kImageSize * scale, ILC_COLOR24 | ILC_MASK, kImageCount, 0);
    for (UINT id : kImageIds) {
        HBITMAP bitmap = LoadBitmapScaled(GetModuleHandleW(nullptr), id, scale);
        ImageList_AddMasked(images_, bitmap, kImageMask);
        if (bitmap) DeleteObject(bitmap);
    }
}

MessageRecord* MessageListBox::RecordAt(int row) const {
    if (row < 0 || row >= Count()) return nullptr;
    return rows_[row];
}

int MessageListBox::Selection() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

void MessageListBox::Select(int row) { SendMessageW(hwnd_, LB_SETCURSEL, row, 0); }

// The list box's row storage would grow by a few rows at a time, copying
// every row each time once it is large: room is taken an eighth larger than
// the rows there, so a capture of millions of rows costs no more per row than
// a short one, and little room stands empty.
void MessageListBox::AddRow(MessageRecord* record) {
    LRESULT row = SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record));
    // A row the list refused is not put in rows_, which keeps the two in step.
    if (row < 0) return;
    rows_.push_back(record);
    // LB_INITSTORAGE returns the total room taken, or a negative error that makes rowRoom_ 0 so
    // the next row asks again. As long as the new row leaves room, nothing more is asked. At row
    // 8000, room for 1000 more rows plus kFirstRowRoom is requested.
    if (row + 1 < rowRoom_) return;
    LRESULT room = SendMessageW(hwnd_, LB_INITSTORAGE, static_cast<WPARAM>(row / 8 + kFirstRowRoom), 0);
    rowRoom_ = room > 0 ? room : 0;
}

void MessageListBox::DeleteRow(int row) {
    if (SendMessageW(hwnd_, LB_DELETESTRING, row, 0) == LB_ERR) return;
    rows_.erase(rows_.begin() + row);
    // AddRow leaves the generation alone, since rows appended at the end do not move existing
    // ones; a delete shifts every later row.
    ++generation_;
}

void MessageListBox::DeleteAll() {
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    // Swapping with an empty vector frees its storage, and rowRoom_ returns to 0 because
    // LB_RESETCONTENT frees the list's storage too.
    std::vector<MessageRecord*>().swap(rows_);
    rowRoom_ = 0;
    ++generation_;
}

void MessageListBox::SetRedraw(bool on) {
    // Holds nest: only the first off and the matching last on reach the list, and an on with no
    // hold pending is ignored.
    if (!on && redrawHolds_++ == 0) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    if (on && redrawHolds_ > 0 && --redrawHolds_ == 0) {
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        Repaint();
    }
}

int MessageListBox::TopIndex() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0)); }

void MessageListBox::SetTopIndex(int row) { SendMessageW(hwnd_, LB_SETTOPINDEX, row, 0); }

int MessageListBox::RowHeight(const MessageRecord& record) const {
    // A collapsed record, one without lines, or any row in the one-line layout takes one line; an
    // expanded record takes one more line per decoded line.
    int lines = record.expanded && !record.lines.empty() && !columns_.oneLine ? static_cast<int>(record.lines.size()) : 0;
    // At 96 DPI, with a 16-pixel line and 3 expanded lines, the height is 4 * 16 + 5 = 69. With 20
    // lines, 341 is cut to 255.
    return std::min((lines + 1) * lineHeight_ + Px(5), kMaxRowHeight);
}

void MessageListBox::ToggleExpansion(int row) {
    MessageRecord* record = RecordAt(row);
    if (!record || record->lines.empty()) return;
    record->expanded = !record->expanded;
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, row, RowHeight(*record));
    InvalidateRect(hwnd_, nullptr, TRUE);
    // Every row below this one moves, so the whole list is invalidated and painted at once.
    UpdateWindow(hwnd_);
}

void MessageListBox::Expand(int row) {
    MessageRecord* record = RecordAt(row);
    if (record && !record->expanded) ToggleExpansion(row);
}

void MessageListBox::Measure(MEASUREITEMSTRUCT& item) const {
    const auto* record = reinterpret_cast<const MessageRecord*>(item.itemData);
    item.itemHeight = record ? RowHeight(*record) : lineHeight_ + Px(5);
}

void MessageListBox::DrawTextAt(HDC dc, int x, int y, const wchar_t* text) const {
    TextOutW(dc, x, y, text, static_cast<int>(wcslen(text)));
}

void MessageListBox::Draw(const DRAWITEMSTRUCT& item) const {
    // The list sends itemID -1 to draw the focus of an empty list, and there is no row to draw.
    if (static_cast<int>(item.itemID) < 0) return;
    const auto* record = reinterpret_cast<const MessageRecord*>(item.itemData);
    if (!record) return;
    const Settings& settings = Settings::Instance();
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    COLORREF window = GetSysColor(COLOR_WINDOW);
    COLORREF rowColour = record->highlighted ? settings.HighlightColourToDraw() : window;
    RECT firstLine = {row.left, row.top, row.right, row.top + lineHeight_ + Px(1)};
    HBRUSH windowBrush = CreateSolidBrush(window);
    HBRUSH rowBrush = CreateSolidBrush(rowColour);
    // The whole row gets the window colour and only the first line gets the highlight colour, so
    // expanded lines never show the highlight.
    FillRect(dc, &row, windowBrush);
    FillRect(dc, &firstLine, rowBrush);

    int x = row.left + Px(kExpandBoxLeft);
    if (record->bookmarked) {
        HBRUSH mark = CreateSolidBrush(settings.BookmarkColourToDraw());
        HPEN outline = CreatePen(PS_SOLID, 1, settings.BookmarkColourToDraw());
        HGDIOBJ oldBrush = SelectObject(dc, mark);
        HGDIOBJ oldPen = SelectObject(dc, outline);
        RoundRect(dc, x, row.top, row.left + Px(19), row.top + Px(16), Px(5), Px(5));
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(mark);
        DeleteObject(outline);
    }
    if (!columns_.oneLine) {
        // The expand box is drawn only for records with lines, but the icons still start at the
        // indent so the columns line up.
        if (!record->lines.empty())
            ImageList_Draw(images_, record->expanded ? kExpandedImage : kCollapsedImage, dc, x, row.top, ILD_TRANSPARENT);
        x = IconsLeft(row);
    }
    ImageList_Draw(images_, record->isReturn ? kReturnImage : kMessageImage, dc, x, row.top, ILD_TRANSPARENT);
    ImageList_Draw(images_, kLookupImage, dc, x + Px(kLookupOffset), row.top, ILD_TRANSPARENT);
    x += Px(kIconsWidth);

    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (columns_.numbers) {
        DrawTextAt(dc, x, row.top, WString::Formatted(L"%u", static_cast<unsigned>(record->number)));
        x += numberWidth_;
    }
    x += Px(5);
    if (columns_.times) {
        const MessageRecord* above = item.itemID > 0 ? RecordAt(static_cast<int>(item.itemID) - 1) : nullptr;
        DrawTextAt(dc, x, row.top, RowTimeText(*record, above, columns_));
        x += timeWidth_;
    }
    if (columns_.status) {
        DrawTextAt(dc, x, row.top, PostSendStatus(*record));
        x += statusWidth_;
    }

    int nameWidth = TextWidth(dc, record->name);
    // The name box reaches 5 pixels before the name and 10 after it at 96 DPI; only this box shows
    // the selection, not the whole row.
    RECT nameBox = {x - Px(5), row.top, x + nameWidth + Px(10), row.top + lineHeight_ + Px(1)};
    if (item.itemState & ODS_SELECTED) {
        HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        HPEN outline = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
        HGDIOBJ oldBrush = SelectObject(dc, highlight);
        HGDIOBJ oldPen = SelectObject(dc, outline);
        RoundRect(dc, nameBox.left, nameBox.top, nameBox.right, nameBox.bottom, Px(3), Px(3));
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(highlight);
        DeleteObject(outline);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(dc, &nameBox, rowBrush);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    DrawTextAt(dc, x, row.top, record->name);

    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (columns_.oneLine) {
        // In the one-line layout, every decoded line follows the name on the first line, 10 pixels
        // apart, whether or not the record is expanded.
        int lineX = x + nameWidth + Px(15);
        for (const wchar_t* line : record->lines) {
            DrawTextAt(dc, lineX, row.top, line);
            lineX += TextWidth(dc, line) + Px(10);
        }
    } else if (record->expanded) {
        int y = row.top;
        for (const wchar_t* line : record->lines) DrawTextAt(dc, x, y += lineHeight_, line);
    }
    SelectObject(dc, oldFont);
    DeleteObject(windowBrush);
    DeleteObject(rowBrush);
}

int MessageListBox::RowAt(POINT client, RECT& rowRect) const {
    LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    if (HIWORD(hit)) return -1;
    int row = LOWORD(hit);
    if (SendMessageW(hwnd_, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rowRect)) == LB_ERR) return -1;
    return PtInRect(&rowRect, client) ? row : -1;
}

// True when the click was taken here and the list must not see it.
bool MessageListBox::OnMouse(UINT message, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT row = {};
    int index = RowAt(point, row);
    bool inFirstLine = index >= 0 && point.y < row.top + lineHeight_ + Px(1);
    if (message == WM_RBUTTONDOWN) {
        // A right click selects the row under it and shows the context menu even over empty space,
        // at screen coordinates.
        if (index >= 0) Select(index);
        POINT screen = point;
        ClientToScreen(hwnd_, &screen);
        if (events_) events_->OnContextMenu(screen);
        return true;
    }
    // Left clicks act only within a row's first line; clicks on expanded lines go to the list
    // alone.
    if (!inFirstLine) return false;
    // At 96 DPI the expand box spans x 3 to 18 from the row's left, and the lookup icon spans 16
    // pixels from IconsLeft + 21.
    bool inExpandBox = point.x >= row.left + Px(kExpandBoxLeft) && point.x <= row.left + Px(kExpandBoxLeft + 15);
    int lookupLeft = IconsLeft(row) + Px(kLookupOffset);
    bool inLookup = point.x >= lookupLeft && point.x < lookupLeft + Px(kImageSize);
    // A double-click anywhere in the first line toggles expansion, except in the one-line layout.
    if (message == WM_LBUTTONDBLCLK && !columns_.oneLine) {
        ToggleExpansion(index);
    } else if (message == WM_LBUTTONDOWN && inExpandBox && !columns_.oneLine) {
        ToggleExpansion(index);
    } else if (message == WM_LBUTTONDOWN && inLookup && events_) {
        events_->OnLookupClicked(index);
    }
    return false;
}

LRESULT CALLBACK MessageListBox::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<MessageListBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    WNDPROC listProc = list->listProc_;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The list handles left clicks first, so its selection and focus are updated before
        // OnMouse toggles the row or reports it.
        LRESULT result = CallWindowProcW(listProc, hwnd, message, wParam, lParam);
        list->OnMouse(message, lParam);
        return result;
    }
    case WM_RBUTTONDOWN:
        list->OnMouse(message, lParam);
        return 0;
    case WM_DPICHANGED_AFTERPARENT:
        list->FitToDpi();
        break;
    case WM_NCDESTROY:
        // Puts the original procedure back and clears hwnd_ so the object stops sending to the
        // window; the list then finishes its own destruction.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc));
        list->hwnd_ = nullptr;
        break;
    }
    return CallWindowProcW(listProc, hwnd, message, wParam, lParam);
}
