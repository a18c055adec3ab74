/*
 * Turns a subclassed push button into a colour swatch with a drop arrow. A click, Space, Enter, F4
 * or Alt+Down opens a pop-up palette, which runs a modal message loop until the user chooses or
 * gives up. PaletteLayout maps cell numbers (the 40 colours, then Automatic, then More Colours) to
 * client rectangles and back. Palette owns the pop-up window, its tips and its pointer and key
 * handling, and writes the result through the picker's SetColour. Once the pop-up opens, the
 * parent gets WM_NOTIFY codes in order: CPN_DROPDOWN, any CPN_SELCHANGE while hovering,
 * CPN_CLOSEUP, then CPN_SELENDOK or CPN_SELENDCANCEL.
 */
#include "ColourPicker.h"
#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>
#include "DiagLog.h"

// Stored row by row, eight to a row, so index 9 is the second colour of the second row; layout,
// painting and tips all use cell numbers directly as indexes into this table.
const NamedColour kPaletteColours[kPaletteColourCount] = {
    {L"Black", RGB(0, 0, 0)},          {L"Brown", RGB(165, 42, 0)},          {L"Dark Olive Green", RGB(0, 64, 64)},
    {L"Dark Green", RGB(0, 85, 0)},    {L"Dark Teal", RGB(0, 0, 94)},        {L"Dark blue", RGB(0, 0, 139)},
    {L"Indigo", RGB(75, 0, 130)},      {L"Dark grey", RGB(40, 40, 40)},

    {L"Dark red", RGB(139, 0, 0)},     {L"Orange", RGB(255, 104, 32)},       {L"Dark yellow", RGB(139, 139, 0)},
    {L"Green", RGB(0, 147, 0)},        {L"Teal", RGB(56, 142, 142)},         {L"Blue", RGB(0, 0, 255)},
    {L"Blue-grey", RGB(123, 123, 192)}, {L"Grey - 40", RGB(102, 102, 102)},

    {L"Red", RGB(255, 0, 0)},          {L"Light orange", RGB(255, 173, 91)}, {L"Lime", RGB(50, 205, 50)},
    {L"Sea green", RGB(60, 179, 113)}, {L"Aqua", RGB(127, 255, 212)},        {L"Light blue", RGB(125, 158, 192)},
    {L"Violet", RGB(128, 0, 128)},     {L"Grey - 50", RGB(127, 127, 127)},

    {L"Pink", RGB(255, 192, 203)},     {L"Gold", RGB(255, 215, 0)},          {L"Yellow", RGB(255, 255, 0)},
    {L"Bright green", RGB(0, 255, 0)}, {L"Turquoise", RGB(64, 224, 208)},    {L"Skyblue", RGB(192, 255, 255)},
    {L"Plum", RGB(72, 0, 72)},         {L"Light grey", RGB(192, 192, 192)},

    {L"Rose", RGB(255, 228, 225)},     {L"Tan", RGB(210, 180, 140)},         {L"Light yellow", RGB(255, 255, 224)},
    {L"Pale green ", RGB(152, 251, 152)}, {L"Pale turquoise", RGB(175, 238, 238)}, {L"Pale blue", RGB(104, 131, 139)},
    {L"Lavender", RGB(230, 230, 250)}, {L"White", RGB(255, 255, 255)},
};

// Registered once per process by Palette::RegisterOnce and used again by every later palette.
const wchar_t CColourPicker::kPaletteClass[] = L"Vistrel-colour-palette";

namespace {
// Identifies this subclass on the button; ButtonProc is removed with the same procedure and id
// pair it was set with.
const UINT_PTR kSubclassId = 0xC010;
// Sizes in client pixels: a colour cell is 18 square, margins are 4, each text row is 22 high, and
// the button's arrow part is based on 12.
const int kCell = 18;
const int kMargin = 4;
const int kTextRow = 22;
const int kArrowWidth = 12;
// Five rows of eight; the static_assert stops the build if the colour count stops filling whole
// rows.
const int kPaletteRows = kPaletteColourCount / kPaletteColumns;
static_assert(kPaletteRows * kPaletteColumns == kPaletteColourCount, "the palette is a full grid");
// Cell numbers: the colours first, in palette order, then the two text rows.
const int kAutomaticCell = kPaletteColourCount;
// More comes after the last colour and Automatic, so a loop from 0 to kMoreCell visits every cell.
const int kMoreCell = kPaletteColourCount + 1;
const int kNoCell = -1;

// Any bit in the top byte marks the automatic value, since RGB leaves that byte zero for every
// real colour.
bool IsAutomatic(COLORREF colour) { return (colour & 0xFF000000) != 0; }
bool IsColourCell(int cell) { return cell >= 0 && cell < kPaletteColourCount; }
// Callers pass only a colour cell or the Automatic cell; the More cell has no colour.
COLORREF ColourOfCell(int cell) { return cell == kAutomaticCell ? kAutomaticColour : kPaletteColours[cell].colour; }

// Where each cell lies in the palette's client area: the "Automatic" row on
// top when there is one, the grid of colours, the "More Colours..." row below.
class PaletteLayout {
public:
    // top_ is 26 with an Automatic row (22 high plus a 4 margin) and 0 without; every lower
    // rectangle is shifted down by it.
    PaletteLayout(bool automaticRow, bool moreColoursRow)
        : automaticRow_(automaticRow), moreColoursRow_(moreColoursRow), top_(automaticRow ? kTextRow + kMargin : 0) {}

    // Worked: 8*18 + 2*4 = 152 wide; 5*18 + 8 = 98 high with no text rows, and 26 + 98 + 26 = 150
    // with both.
    SIZE ClientSize() const {
        return {kPaletteColumns * kCell + 2 * kMargin,
                top_ + kPaletteRows * kCell + 2 * kMargin + (moreColoursRow_ ? kTextRow + kMargin : 0)};
    }

    // A text cell exists only when its row was asked for; any other number that is not a colour
    // index is no cell.
    bool HasCell(int cell) const {
        if (cell == kAutomaticCell) return automaticRow_;
        if (cell == kMoreCell) return moreColoursRow_;
        return IsColourCell(cell);
    }

    // Text rows span the full width inside the margins. With both rows, cell 9 lies at x = 4 +
    // 1*18 = 22 and y = 26 + 4 + 18 = 48, giving {22,48,40,66}. The More row starts at 26 + 4 + 90
    // + 4 = 124.
    RECT CellRect(int cell) const {
        int right = ClientSize().cx - kMargin;
        if (cell == kAutomaticCell) return {kMargin, kMargin, right, kMargin + kTextRow};
        int gridBottom = top_ + kMargin + kPaletteRows * kCell;
        if (cell == kMoreCell) return {kMargin, gridBottom + kMargin, right, gridBottom + kMargin + kTextRow};
        int x = kMargin + (cell % kPaletteColumns) * kCell, y = top_ + kMargin + (cell / kPaletteColumns) * kCell;
        return {x, y, x + kCell, y + kCell};
    }

    // The cell under a client point; kNoCell between cells or outside.
    int CellAt(POINT point) const {
        // The rectangles do not overlap, so the first hit is the only one.
        for (int cell = 0; cell <= kMoreCell; ++cell) {
            if (!HasCell(cell)) continue;
            RECT rect = CellRect(cell);
            if (PtInRect(&rect, point)) return cell;
        }
        return kNoCell;
    }

    // Unlike CellAt, true for the gaps and margins too. While the pointer is captured, points
    // beyond the window arrive with coordinates outside this range.
    bool Inside(POINT point) const {
        SIZE size = ClientSize();
        return point.x >= 0 && point.y >= 0 && point.x < size.cx && point.y < size.cy;
    }

    // The cell that shows the colour; kNoCell for a colour not in the palette.
    int CellOf(COLORREF colour) const {
        // Automatic counts only when its row is shown. A palette colour is found by exact value,
        // and the first match wins.
        if (IsAutomatic(colour)) return automaticRow_ ? kAutomaticCell : kNoCell;
        for (int cell = 0; cell < kPaletteColourCount; ++cell)
            if (kPaletteColours[cell].colour == colour) return cell;
        return kNoCell;
    }

    // The next colour cell from `cell` by `delta` cells; `cell` itself at the
    // edge of the grid, the first colour when no colour cell is current.
    static int Step(int cell, int delta) {
        // From Automatic, More or no cell, the arrows start at the first colour. Steps cross rows:
        // right from cell 7 gives 8. Only past the first or last cell, or above the top row or
        // below the bottom one, does the cell stay, so Step(3, -8) is 3 and Step(39, 1) is 39.
        if (!IsColourCell(cell)) return 0;
        return IsColourCell(cell + delta) ? cell + delta : cell;
    }

private:
    bool automaticRow_;
    bool moreColoursRow_;
    int top_;  // where the grid's margin begins
};
}  // namespace

// The pop-up: it holds the pointer while it is open and runs its own loop,
// so the button's DropDown returns only once a choice is made.
class CColourPicker::Palette {
public:
    // original_ is fixed when the palette opens; cancelling restores it, and painting marks its
    // cell as sunken.
    explicit Palette(CColourPicker& picker)
        : picker_(picker), layout_(picker.automaticRow_, picker.moreColoursRow_), original_(picker.colour_) {}

    void Run() {
        // When the window cannot be made, no notification is sent at all.
        if (!Create()) return;
        picker_.Notify(CPN_DROPDOWN, original_);
        // Capturing the pointer lets a click anywhere on screen reach Handle, which is how a click
        // outside closes the palette.
        SetCapture(window_);
        MSG message;
        // A modal loop on the caller's thread: messages for every window of the thread are
        // dispatched here until done_ is set or WM_QUIT arrives.
        while (!done_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
            // The tips only see the mouse messages relayed to them here.
            if (tips_ && message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST)
                SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
            // Keys the palette handles are swallowed before TranslateMessage, so no WM_CHAR is
            // made for them; other keys go on as usual.
            if (message.message == WM_KEYDOWN && OnKey(message.wParam)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            // Losing the capture to anything else counts as giving up, except while the colour
            // dialog has taken it on purpose.
            if (!done_ && GetCapture() != window_ && !choosingMore_) Finish(false);
        }
        // GetMessageW removed WM_QUIT; posting it again lets the application's own loop end as it
        // would have.
        if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
        // Capture may already be gone, as after the colour dialog.
        if (GetCapture() == window_) ReleaseCapture();
        DestroyWindow(window_);
        // CPN_CLOSEUP comes before the result code, and colour_ already holds the outcome by then,
        // because Finish restored the colour on cancel.
        picker_.Notify(CPN_CLOSEUP, picker_.colour_);
        if (chosen_) picker_.Notify(CPN_SELENDOK, picker_.colour_);
        else picker_.Notify(CPN_SELENDCANCEL, original_);
    }

private:
    // The window

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // GWLP_USERDATA is null until WM_NCCREATE, so messages that arrive before it go to
        // DefWindowProcW.
        auto* self = reinterpret_cast<Palette*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            // The Palette pointer arrives as the last argument of CreateWindowExW in Create.
            self = static_cast<Palette*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        return self ? self->Handle(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
    }

    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // GET_X_LPARAM keeps the sign, so captured points left of or above the window are negative
        // and fall outside.
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_MOUSEMOVE: Hover(layout_.CellAt(point)); return 0;
        case WM_LBUTTONDOWN:
            // A press inside the window but between cells does nothing; only a press outside
            // closes the palette.
            if (layout_.CellAt(point) == kNoCell && !layout_.Inside(point)) Finish(false);
            return 0;
        case WM_LBUTTONUP:
            // Acting on release lets the user press on the button, drag onto a cell and let go
            // there to choose it.
            if (layout_.CellAt(point) != kNoCell) Choose(layout_.CellAt(point));
            return 0;
        case WM_RBUTTONDOWN:
            // The right button only cancels from outside; inside the window it does nothing.
            if (!layout_.Inside(point)) Finish(false);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static bool RegisterOnce() {
        // After a failed registration, the next opening tries again; Create's window then fails
        // and is logged.
        static bool registered = false;
        if (registered) return true;
        WNDCLASSW wc = {};
        // CS_SAVEBITS lets the screen under the pop-up be restored without repainting it;
        // CS_DROPSHADOW adds the system shadow.
        wc.style = CS_SAVEBITS | CS_DROPSHADOW;
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = CColourPicker::kPaletteClass;
        registered = RegisterClassW(&wc) != 0;
        return registered;
    }

    bool Create() {
        RegisterOnce();
        SIZE size = layout_.ClientSize();
        POINT at = PlaceBelowButton(size);
        // The +2 on each size leaves room for the one-pixel WS_BORDER on both sides of the client
        // area; WS_EX_TOOLWINDOW keeps the pop-up off the taskbar.
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, CColourPicker::kPaletteClass, L"",
                                  WS_POPUP | WS_BORDER, at.x, at.y, size.cx + 2, size.cy + 2, picker_.button_, nullptr,
                                  GetModuleHandleW(nullptr), this);
        if (!window_) {
            DiagLog(L"The colour palette could not be opened (error %lu)", GetLastError());
            return false;
        }
        // The keyboard starts on the colour set before; this is kNoCell when that colour is not in
        // the palette.
        current_ = layout_.CellOf(original_);
        AddTips();
        // SW_SHOWNA shows the pop-up without activating it, so the window holding the button keeps
        // activation.
        ShowWindow(window_, SW_SHOWNA);
        UpdateWindow(window_);
        return true;
    }

    // Below the button, moved left or up so that it stays on the monitor.
    POINT PlaceBelowButton(SIZE size) const {
        RECT button;
        GetWindowRect(picker_.button_, &button);
        MONITORINFO monitor = {sizeof monitor};
        GetMonitorInfoW(MonitorFromRect(&button, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcWork;
        POINT at = {button.left, button.bottom};
        // Too far right, the pop-up is pulled back to end at the work area's edge. Too low, it
        // flips to sit above the button. The last two checks keep the top-left corner on the
        // monitor even when those moves overshoot.
        if (at.x + size.cx + 2 > area.right) at.x = area.right - size.cx - 2;
        if (at.y + size.cy + 2 > area.bottom) at.y = button.top - size.cy - 2;
        if (at.x < area.left) at.x = area.left;
        if (at.y < area.top) at.y = area.top;
        return at;
    }

    // Each colour cell's name as its tip.
    void AddTips() {
        // Owned by the palette window, so destroying the palette destroys the tips with it.
        tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window_,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        // Without tips the palette still works; tips_ stays null and the loop relays nothing.
        if (!tips_) return;
        for (int cell = 0; cell < kPaletteColourCount; ++cell) {
            TOOLINFOW tool = {};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_SUBCLASS;
            tool.hwnd = window_;
            // The tool id is the cell number and its rectangle is the cell's, so the text rows get
            // no tips.
            tool.uId = cell;
            tool.rect = layout_.CellRect(cell);
            tool.lpszText = const_cast<wchar_t*>(kPaletteColours[cell].name);
            SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }

    // Pointer and keys

    void Hover(int cell) {
        // Points between cells keep the last highlight rather than clearing it.
        if (cell == current_ || cell == kNoCell) return;
        InvalidateCell(current_);
        current_ = cell;
        InvalidateCell(current_);
        // The More cell has no colour to preview, so the parent hears nothing for it.
        if (cell != kMoreCell) picker_.Notify(CPN_SELCHANGE, ColourOfCell(cell));
    }

    void Choose(int cell) {
        // More Colours opens the dialog and finishes from there; any other cell is a colour or
        // Automatic and ends the palette at once.
        if (cell == kMoreCell) {
            ChooseMore();
            return;
        }
        picker_.SetColour(ColourOfCell(cell));
        Finish(true);
    }

    // The system's colour dialog, fully open; the palette hides meanwhile.
    void ChooseMore() {
        // Static, so the dialog's custom colours persist between openings for the rest of the
        // process.
        static COLORREF custom[16] = {};
        choosingMore_ = true;
        // Releasing capture and hiding the pop-up lets the dialog take the pointer; choosingMore_
        // keeps the Run loop from reading the lost capture as a cancel.
        ReleaseCapture();
        ShowWindow(window_, SW_HIDE);
        CHOOSECOLORW choose = {};
        choose.lStructSize = sizeof choose;
        // The dialog is modal to the button's parent.
        choose.hwndOwner = GetParent(picker_.button_);
        // Automatic has no RGB value, so in that case the dialog starts on black.
        choose.rgbResult = IsAutomatic(original_) ? 0 : original_;
        choose.lpCustColors = custom;
        choose.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
        bool chosen = ChooseColorW(&choose) != FALSE;
        choosingMore_ = false;
        if (chosen) picker_.SetColour(choose.rgbResult);
        // Cancelling the dialog cancels the whole palette, which restores the colour set before.
        Finish(chosen);
    }

    // Only sets done_; the loop ends after the message being handled, and Run tears the window
    // down.
    void Finish(bool chosen) {
        chosen_ = chosen;
        if (!chosen) picker_.SetColour(original_);
        done_ = true;
    }

    // Arrows move between colours, Enter or Space chooses, Escape gives up.
    bool OnKey(WPARAM key) {
        switch (key) {
        case VK_ESCAPE: Finish(false); return true;
        case VK_RETURN:
        case VK_SPACE:
            // With no current cell, Enter and Space cancel rather than choose.
            if (current_ != kNoCell) Choose(current_);
            else Finish(false);
            return true;
        // Each arrow moves the highlight the way hovering does, including its CPN_SELCHANGE.
        case VK_LEFT: Hover(PaletteLayout::Step(current_, -1)); return true;
        case VK_RIGHT: Hover(PaletteLayout::Step(current_, 1)); return true;
        case VK_UP: Hover(PaletteLayout::Step(current_, -kPaletteColumns)); return true;
        case VK_DOWN: Hover(PaletteLayout::Step(current_, kPaletteColumns)); return true;
        }
        return false;
    }

    // Drawing

    void InvalidateCell(int cell) {
        if (cell == kNoCell) return;
        RECT rect = layout_.CellRect(cell);
        // TRUE erases the cell to the class's button-face background before WM_PAINT redraws it.
        InvalidateRect(window_, &rect, TRUE);
    }

    void Paint(HDC dc) {
        // Every cell is drawn on each WM_PAINT; BeginPaint clips the output to the invalidated
        // cells.
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (int cell = 0; cell < kPaletteColourCount; ++cell) PaintColourCell(dc, cell);
        if (layout_.HasCell(kAutomaticCell)) PaintTextCell(dc, kAutomaticCell, L"Automatic");
        if (layout_.HasCell(kMoreCell)) PaintTextCell(dc, kMoreCell, L"More Colours...");
        SelectObject(dc, oldFont);
    }

    void PaintColourCell(HDC dc, int cell) {
        RECT rect = layout_.CellRect(cell);
        PaintSelection(dc, rect, cell);
        // The swatch sits 3 pixels inside the cell, leaving room for the selection edge: 18 - 6 =
        // 12 pixels square.
        InflateRect(&rect, -3, -3);
        HBRUSH brush = CreateSolidBrush(kPaletteColours[cell].colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
        FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }

    // The current cell is raised, the cell of the colour before sunken.
    void PaintSelection(HDC dc, RECT rect, int cell) {
        // When the current cell is also the colour set before, it is drawn sunken rather than
        // raised.
        bool before = cell == layout_.CellOf(original_);
        if (cell == current_) DrawEdge(dc, &rect, before ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        else if (before) DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    }

    void PaintTextCell(HDC dc, int cell, const wchar_t* text) {
        RECT rect = layout_.CellRect(cell);
        PaintSelection(dc, rect, cell);
        DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    CColourPicker& picker_;
    const PaletteLayout layout_;
    const COLORREF original_;
    HWND window_ = nullptr;
    HWND tips_ = nullptr;
    // A colour index, kAutomaticCell, kMoreCell or kNoCell.
    int current_ = kNoCell;
    bool done_ = false;
    bool chosen_ = false;
    // True only while ChooseColorW runs inside ChooseMore.
    bool choosingMore_ = false;
};

CColourPicker::~CColourPicker() {
    // WM_NCDESTROY clears button_ when the button goes first, so removal happens here only for a
    // button that still exists.
    if (button_ && IsWindow(button_)) RemoveWindowSubclass(button_, ButtonProc, kSubclassId);
}

// The fields are set before subclassing so the first paint uses them; on failure they stay set,
// but the button keeps its own drawing.
bool CColourPicker::Attach(HWND button, COLORREF colour, bool automaticRow, bool moreColoursRow) {
    button_ = button;
    colour_ = colour;
    automaticRow_ = automaticRow;
    moreColoursRow_ = moreColoursRow;
    if (!button || !SetWindowSubclass(button, ButtonProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        DiagLog(L"A colour button could not be set up");
        return false;
    }
    InvalidateRect(button, nullptr, TRUE);
    return true;
}

void CColourPicker::SetColour(COLORREF colour) {
    colour_ = colour;
    if (button_) InvalidateRect(button_, nullptr, TRUE);
}

// The notice lives on the stack; SendMessageW returns only after the parent has handled it, so the
// parent may read it only during the send.
void CColourPicker::Notify(UINT code, COLORREF colour) const {
    HWND parent = GetParent(button_);
    // A button with no parent notifies nobody.
    if (!parent) return;
    ColourPickerNotice notice = {};
    notice.header.hwndFrom = button_;
    notice.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(button_));
    notice.header.code = code;
    notice.colour = colour;
    SendMessageW(parent, WM_NOTIFY, notice.header.idFrom, reinterpret_cast<LPARAM>(&notice));
}

void CColourPicker::DropDown() {
    // dropped_ stops a second palette from opening inside the first one's loop, and a disabled
    // button never opens one.
    if (dropped_ || !IsWindowEnabled(button_)) return;
    dropped_ = true;
    // Repainted before and after so the button shows as pushed while the palette is open.
    InvalidateRect(button_, nullptr, TRUE);
    Palette(*this).Run();
    dropped_ = false;
    InvalidateRect(button_, nullptr, TRUE);
}

// A drop-down button: sunken swatch on the left, the arrow part on the right.
void CColourPicker::Paint(HDC dc) {
    RECT rect;
    GetClientRect(button_, &rect);
    bool enabled = IsWindowEnabled(button_) != FALSE;
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (dropped_ ? DFCS_PUSHED : 0));
    // The arrow part starts 16 pixels in from the right (kArrowWidth plus 4) and ends 3 in; the
    // swatch stops 2 pixels before it.
    RECT arrow = {rect.right - kArrowWidth - 4, rect.top + 3, rect.right - 3, rect.bottom - 3};
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_FLAT | (enabled ? 0 : DFCS_INACTIVE));
    RECT swatch = {rect.left + 4, rect.top + 4, arrow.left - 2, rect.bottom - 4};
    // BF_ADJUST shrinks swatch to the inside of the sunken edge, so the fill leaves the edge
    // visible.
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // Automatic and disabled buttons both show the plain button face instead of a colour.
    bool face = IsAutomatic(colour_) || !enabled;
    HBRUSH brush = CreateSolidBrush(face ? GetSysColor(COLOR_BTNFACE) : colour_);
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    if (GetFocus() == button_) {
        RECT focus = rect;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK CColourPicker::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    // self is the picker passed to SetWindowSubclass in Attach.
    auto* picker = reinterpret_cast<CColourPicker*>(self);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        picker->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        // Default handling runs first, then a repaint, so the focus rectangle and the greyed arrow
        // follow the new state.
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Focus comes first, so the button already has it when the palette returns.
        SetFocus(window);
        picker->DropDown();
        // The button's default handling of the press is skipped.
        return 0;
    // A click sent by code opens the palette too.
    case BM_CLICK: picker->DropDown(); return 0;
    case WM_KEYDOWN:
        // GetKeyState below zero means Alt is held, so Alt+Down opens like F4; all other keys go
        // to the button.
        if (wParam == VK_SPACE || wParam == VK_RETURN || wParam == VK_F4 || (wParam == VK_DOWN && GetKeyState(VK_MENU) < 0)) {
            picker->DropDown();
            return 0;
        }
        break;
    case WM_NCDESTROY:
        // The button's last message: the subclass is removed and button_ is cleared, so the
        // destructor and later calls see no button.
        RemoveWindowSubclass(window, ButtonProc, kSubclassId);
        picker->button_ = nullptr;
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
