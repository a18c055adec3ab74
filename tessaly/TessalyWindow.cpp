/*
 * Runs the single Tessaly window. On WM_CREATE it builds the fonts, the controls from the twip
 * layout table, the two style lists and the picker images. A left press on the picture starts a
 * pick: the window captures the mouse and, every 50 ms, reads the window under the pointer into
 * target_, style_ and exStyle_, outlines it and refreshes the fields and ticks; any button-up or
 * loss of capture ends the pick. After that, list toggles and the three set buttons write to
 * target_, guarded by IsWindow and by timed messages so a hung target cannot freeze this window.
 */
#include "TessalyWindow.h"
#include "CheckList.h"
#include "ControlIds.h"
#include "Dpi.h"
#include "Layout.h"
#include "Outline.h"
#include "StyleRows.h"
#include "ValueText.h"
#include "res/resource.h"
#include <cstdio>
#include <string>

namespace tessaly {

// One of the two style values, with the list, field and button that show and set it.
struct StyleSide {
    int listId;
    int fieldId;
    int applyButtonId;
    // GWL_STYLE or GWL_EXSTYLE; it also decides which kept copy ValueOf returns.
    int longIndex;
    const StyleRowTable& rows;
};

namespace {

// Index 0 pairs List1, Text3 and Command1 with the standard styles; index 1 pairs List2, Text4 and
// Command2 with the extended ones.
const StyleSide kSides[] = {
    {kList1, kText3, kCommand1, GWL_STYLE, kStandardStyleRows},
    {kList2, kText4, kCommand2, GWL_EXSTYLE, kExtendedStyleRows},
};

// The pick polls the pointer on a timer rather than following mouse moves, so a target under a
// still pointer is read again on every tick.
constexpr UINT_PTR kPickTimer = 1;
constexpr UINT kPickIntervalMs = 50;
// The pick reads the title on every tick; a hung target must not stall it.
constexpr UINT kReadTextTimeoutMs = 100;
constexpr UINT kWriteTextTimeoutMs = 1000;
// Style writes make the system send messages to the target and wait: a target
// that does not answer this soon is left alone rather than hang this window.
constexpr UINT kAnswerTimeoutMs = 500;
constexpr int kTitleBufferChars = 255;  // at most 254 characters and the terminator
// No WS_CLIPCHILDREN: the frames leave their inside to the window to paint.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Finds the side whose chosen field (listId or applyButtonId, given as a pointer to member) equals
// id; returns null when none does, as for kCommand3.
const StyleSide* SideWith(int StyleSide::*member, int id) {
    for (const StyleSide& side : kSides)
        if (side.*member == id) return &side;
    return nullptr;
}

// Loads a string resource of this module into a 256-byte buffer, so a longer string comes back
// cut.
std::string LoadText(UINT id) {
    char text[256] = "";
    LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

// Sizes the buffer from the reported length plus the terminator, then shrinks it to the count
// actually copied, so text that got shorter in between leaves no trailing zeros.
std::string WindowText(HWND window) {
    std::string text(size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, &text[0], int(text.size()))));
    return text;
}

// A negative height asks for that character height in pixels: 9 points at 96 DPI gives -MulDiv(9,
// 96, 72) = -12, and at 144 DPI it gives -18.
HFONT MakeFont(const std::string& face, int dpiY) {
    return CreateFontA(-MulDiv(kFontPoints, dpiY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       face.c_str());
}

// The pointer shows the picker picture, held at its centre.
HCURSOR CursorFromIcon(HICON icon) {
    // GetIconInfo hands over bitmaps that the caller owns; they are deleted below once
    // CreateIconIndirect has built the cursor from them.
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return nullptr;
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    info.fIcon = FALSE;
    info.xHotspot = DWORD(mask.bmWidth / 2);
    // A monochrome icon has no colour bitmap, and its mask stacks the AND and XOR halves at twice
    // the icon's height, so the height is halved before taking the centre: a 32x64 mask gives
    // hotspot (16, 16).
    info.yHotspot = DWORD((info.hbmColor ? mask.bmHeight : mask.bmHeight / 2) / 2);
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return cursor;
}

// Climbs parents and owners to the window that has neither.
HWND RootOf(HWND window) {
    // GetParent yields a child's parent or an owned top-level window's owner; the walk stops after
    // at most 256 steps.
    for (int depth = 0; depth < 256; ++depth) {
        HWND up = GetParent(window);
        if (!up) break;
        window = up;
    }
    return window;
}

}  // namespace

HWND TessalyWindow::Create(HINSTANCE instance) {
    WNDCLASSEXA wc = {sizeof wc};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PICKER));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExA(&wc);

    ScreenScale scale = CurrentScreenScale();
    // At 96 DPI the client area is 6465 * 96 / 1440 = 431 by 5040 * 96 / 1440 = 336 pixels.
    // AdjustWindowRectEx then adds the caption and borders, so the client area keeps that size.
    RECT frame = {0, 0, scale.X(kClientWidthTwips), scale.Y(kClientHeightTwips)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred against the primary screen's size; a window larger than the screen gets a negative
    // left or top.
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExA(0, kWindowClass, "Tessaly", kWindowStyle, left, top, width, height, nullptr, nullptr,
                           instance, nullptr);
}

LRESULT CALLBACK TessalyWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no object and go straight to DefWindowProcA.
    auto* self = reinterpret_cast<TessalyWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = new TessalyWindow(hwnd);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT result = self->Handle(message, wParam, lParam);
    // The object lives until WM_NCDESTROY, the last message a window receives. The user data is
    // cleared before the delete so that no later lookup finds the freed pointer.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete self;
    }
    return result;
}

LRESULT TessalyWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_LBUTTONDOWN:
        // Coordinates pass through short so that points left of or above the client area keep
        // their sign.
        OnButtonDown({short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
    case WM_CAPTURECHANGED:  // capture taken away mid-drag ends the pick too
        if (picking_) EndPick();
        return 0;
    case WM_TIMER:
        if (wParam == kPickTimer && picking_) PickUnderPointer();
        return 0;
    case WM_COMMAND:
        // Only button clicks are acted on; other control notifications are dropped.
        if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(lParam);
        return 0;
    case WM_DRAWITEM:
        DrawCheckListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        // Every owner-drawn item of this window is handed to the check-list drawing.
        return TRUE;
    default:
        // Carries the list's id in wParam and the row index in lParam.
        if (message == kRowToggleRequested) {
            OnRowToggleRequested(int(wParam), int(lParam));
            return 0;
        }
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

void TessalyWindow::OnCreate() {
    // The order matters: controls are given the fonts when they are created, the lists must exist
    // before they are filled, and the picker icon is sized from the picture control's client area.
    CreateFonts();
    CreateControls();
    FillLists();
    LoadPickerImages();
    // The SWP flags keep the place and size set by Create and leave activation alone.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Moved to a monitor of another DPI: the suggested size, fonts, places and
// pictures for the new DPI.
void TessalyWindow::OnDpiChanged(LPARAM suggested) {
    MoveToSuggestedRect(hwnd_, suggested);
    // The old fonts are kept until every control has switched, because a control keeps using the
    // HFONT it was given.
    HFONT oldSong = songFont_, oldTahoma = tahomaFont_;
    CreateFonts();
    ScreenScale scale = WindowScale(hwnd_);
    // Every control is moved and resized from its twip entry at the new scale, the same way
    // CreateControls placed it.
    for (size_t i = 0; i < kControls.count; ++i) {
        const ControlSpec& entry = kControls.controls[i];
        HWND control = Item(entry.id);
        SetWindowPos(control, nullptr, scale.X(entry.left), scale.Y(entry.top), scale.X(entry.width),
                     scale.Y(entry.height), SWP_NOZORDER | SWP_NOACTIVATE);
        HFONT font = entry.font == FontKind::kSong ? songFont_ : tahomaFont_;
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // Row heights follow the new font.
    for (const StyleSide& side : kSides) FitRowHeightToFont(Item(side.listId));
    DeleteObject(oldSong);
    DeleteObject(oldTahoma);
    // In the same way, LoadPickerImages hands the picture control its new icon before the old icon
    // and cursor are destroyed.
    HICON oldIcon = pickerIcon_;
    HCURSOR oldCursor = pickerCursor_;
    LoadPickerImages();
    if (oldIcon) DestroyIcon(oldIcon);
    if (oldCursor) DestroyCursor(oldCursor);
}

void TessalyWindow::CreateFonts() {
    // Both fonts follow the window's DPI; the first face name comes from a string resource and the
    // second is fixed.
    int dpiY = WindowScale(hwnd_).dpiY;
    songFont_ = MakeFont(LoadText(IDS_FONT_SONG), dpiY);
    tahomaFont_ = MakeFont("Tahoma", dpiY);
}

void TessalyWindow::CreateControls() {
    ScreenScale scale = WindowScale(hwnd_);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (size_t i = 0; i < kControls.count; ++i) {
        const ControlSpec& entry = kControls.controls[i];
        std::string text = entry.textId ? LoadText(entry.textId) : std::string();
        // Every control also gets WS_CLIPSIBLINGS, so overlapping controls, such as a frame and
        // the list placed inside it, do not paint over each other.
        HWND control = CreateWindowExA(entry.exStyle, entry.className, text.c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | entry.style, scale.X(entry.left),
                                       scale.Y(entry.top), scale.X(entry.width), scale.Y(entry.height), hwnd_,
                                       reinterpret_cast<HMENU>(INT_PTR(entry.id)), instance, nullptr);
        HFONT font = entry.font == FontKind::kSong ? songFont_ : tahomaFont_;
        // FALSE: a control that was just created has not been painted yet, so no redraw is asked
        // for.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void TessalyWindow::FillLists() {
    for (const StyleSide& side : kSides) {
        HWND list = Item(side.listId);
        // The list becomes a check list before its row height is fitted and before any row is
        // added.
        AttachCheckList(list);
        FitRowHeightToFont(list);
        // Rows are added in table order, so a list index matches the table index that
        // OnRowToggleRequested and ShowTicks use.
        for (size_t row = 0; row < side.rows.count; ++row)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(side.rows.rows[row].name));
    }
}

void TessalyWindow::LoadPickerImages() {
    RECT place;
    GetClientRect(Item(kImage1), &place);
    // The icon is loaded at the picture control's client size, so it fills the control at the
    // current DPI.
    pickerIcon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PICKER), IMAGE_ICON,
                                                place.right, place.bottom, LR_DEFAULTCOLOR));
    // The pointer's size follows the DPI as the system's pointers do.
    int cursorSize = ScaleForDpi(32, DpiForWindow(hwnd_));
    HICON cursorIcon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PICKER), IMAGE_ICON,
                                                     cursorSize, cursorSize, LR_DEFAULTCOLOR));
    // The cursor is built from the icon's bitmaps, so the intermediate icon is no longer needed
    // and is destroyed right after.
    pickerCursor_ = CursorFromIcon(cursorIcon);
    if (cursorIcon) DestroyIcon(cursorIcon);
    SendMessageA(Item(kImage1), STM_SETICON, reinterpret_cast<WPARAM>(pickerIcon_), 0);
}

void TessalyWindow::OnDestroy() {
    // A window closed during a pick first drops the capture, the timer and the outline.
    if (picking_) EndPick();
    KillTimer(hwnd_, kPickTimer);
    DeleteObject(songFont_);
    DeleteObject(tahomaFont_);
    if (pickerIcon_) DestroyIcon(pickerIcon_);
    if (pickerCursor_) DestroyCursor(pickerCursor_);
    // Ends the message loop in WinMain, which then returns this 0.
    PostQuitMessage(0);
}

void TessalyWindow::OnButtonDown(POINT client) {
    RECT picture;
    GetWindowRect(Item(kImage1), &picture);
    // The picture's screen rectangle is mapped to client coordinates so it can be compared with
    // the press point; a press elsewhere, or during a pick, does nothing.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&picture), 2);
    if (!picking_ && PtInRect(&picture, client)) BeginPick();
}

void TessalyWindow::BeginPick() {
    picking_ = true;
    SetTimer(hwnd_, kPickTimer, kPickIntervalMs, nullptr);
    // The capture keeps button-up and capture-loss messages coming to this window while the
    // pointer is over other windows.
    SetCapture(hwnd_);
    // Falls back to the system cross when the picker cursor could not be made.
    SetCursor(pickerCursor_ ? pickerCursor_ : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS)));
    // The picture goes with the pointer and leaves its place empty.
    SendMessageA(Item(kImage1), STM_SETICON, 0, 0);
}

void TessalyWindow::PickUnderPointer() {
    POINT pointer;
    if (!GetCursorPos(&pointer)) return;
    HWND under = WindowFromPoint(pointer);
    // An unpickable window (none, this program's own, the desktop or the shell's) is skipped, so
    // target_ and the fields keep the last target; that is how a drop on bare desktop or on
    // Tessaly keeps the previous pick.
    if (!IsPickable(under)) return;
    target_ = under;
    // The kept copies are replaced on every tick, so a new pick discards any copy that earlier
    // toggles built up.
    style_ = uint32_t(GetWindowLongA(target_, GWL_STYLE));
    exStyle_ = uint32_t(GetWindowLongA(target_, GWL_EXSTYLE));
    ShowTarget();
    // The outline moves only when the target changes: the old window is inverted again to restore
    // it, then the new one is inverted.
    if (target_ != highlighted_) {
        if (highlighted_) InvertOutline(highlighted_);
        InvertOutline(target_);
        highlighted_ = target_;
    }
    for (const StyleSide& side : kSides) ShowTicks(side);
}

// Neither this program's own window nor the desktop behind everything can be a target.
bool TessalyWindow::IsPickable(HWND window) const {
    // IsWindow also rejects a handle whose window was destroyed between WindowFromPoint and this
    // check.
    if (!window || !IsWindow(window) || window == GetDesktopWindow()) return false;
    HWND root = RootOf(window);
    // Every child or owned window of this window has it as root, so none of Tessaly's controls can
    // be picked; GetShellWindow returns the shell's desktop window.
    return root != hwnd_ && root != GetShellWindow();
}

void TessalyWindow::ShowTarget() {
    char handle[24];
    // Shows the low 32 bits of the handle in decimal; for example, handle 0x1A2B is shown as 6699.
    snprintf(handle, sizeof handle, "%lu", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(target_) & 0xFFFFFFFFu));
    SetWindowTextA(Item(kText1), handle);

    char title[kTitleBufferChars] = "";
    DWORD_PTR copied = 0;
    // With SMTO_ABORTIFHUNG the call gives up at once on a hung target; when the call fails or
    // times out, the title shows empty.
    if (!SendMessageTimeoutA(target_, WM_GETTEXT, sizeof title, reinterpret_cast<LPARAM>(title), SMTO_ABORTIFHUNG,
                             kReadTextTimeoutMs, &copied))
        title[0] = '\0';
    // Forces a terminator into the last cell, so at most 254 characters show: a 300-character
    // title shows its first 254.
    title[sizeof title - 1] = '\0';
    SetWindowTextA(Item(kText2), title);
    for (const StyleSide& side : kSides) ShowValue(side);
}

void TessalyWindow::EndPick() {
    picking_ = false;  // first, since releasing the capture comes back here as WM_CAPTURECHANGED
    KillTimer(hwnd_, kPickTimer);
    ReleaseCapture();
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    SendMessageA(Item(kImage1), STM_SETICON, reinterpret_cast<WPARAM>(pickerIcon_), 0);
    // Take the outline off before repainting: inverting again after a repaint
    // would leave a frame on every part of the window the repaint restored.
    if (highlighted_) InvertOutline(highlighted_);
    highlighted_ = nullptr;
    // Repaints the target's area so no trace of the outline or of a style change remains; if the
    // target is gone, GetWindowRect fails and nothing is done.
    if (target_) RepaintScreenArea(target_);
}

void TessalyWindow::OnRowToggleRequested(int listId, int row) {
    const StyleSide* side = SideWith(&StyleSide::listId, listId);
    // Rejects an id that belongs to no list and a row outside its table.
    if (!side || row < 0 || size_t(row) >= side->rows.count) return;
    // During a pick the marks follow the pointer; edits wait until it is over.
    if (picking_ || !IsWindow(target_)) return;
    uint32_t mask = side->rows.rows[row].mask;
    // A zero mask, such as WS_EX_LEFT's, has no bit to flip, so nothing is written.
    if (mask == 0) return;
    if (!TargetAnswers()) return;
    uint32_t& value = ValueOf(*side);
    // Flips the row's bits in the kept copy, not in a fresh read: with only WS_BORDER (0x00800000)
    // set, toggling WS_CAPTION (0x00C00000) gives 0x00400000, and the row stays ticked.
    value = ToggleRow(value, mask);
    SetWindowLongA(target_, side->longIndex, LONG(value));
    ShowValue(*side);
    ShowTicks(*side);
    RepaintScreenArea(target_);
}

void TessalyWindow::OnCommand(int id) {
    // Any id other than the title button and the two set buttons is ignored; all three need a
    // target that still exists.
    if (id != kCommand3 && !SideWith(&StyleSide::applyButtonId, id)) return;
    if (!IsWindow(target_)) return;
    if (id == kCommand3)
        ApplyTitle();
    else
        ApplyValue(*SideWith(&StyleSide::applyButtonId, id));
}

void TessalyWindow::ApplyTitle() {
    std::string title = WindowText(Item(kText2));
    // Sent with a timeout so that a hung target holds this window for at most 1000 ms; the result
    // is not checked.
    SendMessageTimeoutA(target_, WM_SETTEXT, title.size(), reinterpret_cast<LPARAM>(title.c_str()), SMTO_ABORTIFHUNG,
                        kWriteTextTimeoutMs, nullptr);
}

// The typed value goes to the target as it is; the kept copy stays, so a
// later row toggle starts from what was last read or toggled.
void TessalyWindow::ApplyValue(const StyleSide& side) {
    HWND field = Item(side.fieldId);
    uint32_t value = 0;
    if (!ParseValue(WindowText(field), value)) {
        // Writing 0 for a typing mistake would strip the target of every style bit.
        MessageBeep(MB_ICONWARNING);
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, 0, -1);
        return;
    }
    // A parsed value is still written only if the target answers; a target that does not answer
    // gets only the beep from TargetAnswers.
    if (TargetAnswers()) SetWindowLongA(target_, side.longIndex, LONG(value));
}

bool TessalyWindow::TargetAnswers() const {
    DWORD_PTR result = 0;
    // WM_NULL does nothing in the target; a reply within 500 ms shows that its thread is handling
    // messages.
    if (SendMessageTimeoutA(target_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) return true;
    MessageBeep(MB_ICONWARNING);
    return false;
}

void TessalyWindow::ShowValue(const StyleSide& side) {
    // Shown as &H hex, so 0x16CF0000 appears as &H16CF0000.
    SetWindowTextA(Item(side.fieldId), FormatValue(ValueOf(side)).c_str());
}

void TessalyWindow::ShowTicks(const StyleSide& side) {
    HWND list = Item(side.listId);
    uint32_t value = ValueOf(side);
    // Each row's tick is recomputed from the kept copy, so a two-bit row ticks when either of its
    // bits is set.
    for (size_t row = 0; row < side.rows.count; ++row)
        SetRowTicked(list, int(row), IsRowTicked(value, side.rows.rows[row].mask));
}

// Returns a reference so that OnRowToggleRequested can change the kept copy in place.
uint32_t& TessalyWindow::ValueOf(const StyleSide& side) { return side.longIndex == GWL_STYLE ? style_ : exStyle_; }

}  // namespace tessaly
