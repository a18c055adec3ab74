/*
 * Runs the window picker's drag. Start captures the mouse on the owner and starts a tracking
 * timer; Track and TrackPointer outline and describe the window under the pointer; Drop selects it
 * in the list; End tears everything down. The highlight frame and tooltip are made on the first
 * window tracked and destroyed by End. Drop asks the list for its selection through a callback, so
 * Ctrl and Shift act on whatever the list ended up selecting.
 */
#include "WindowPicker.h"
#include "Dpi.h"
#include "DragHighlight.h"
#include "ResourceText.h"
#include "TrackingToolTip.h"
#include "WindowActions.h"
#include "WindowDescriptions.h"
#include "WindowListResources.h"
#include "WindowUnderPoint.h"

namespace {
const int kStripInset = 3;
const int kWhiteInset = 2;
const int kTextIndent = 35;
const int kTipOffset = 3;

// GetKeyState sets the high bit, a negative SHORT, while the key is down.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// If the process id cannot be read, process stays 0, which never equals the current process's id.
bool OwnProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}
}  // namespace

WindowPicker::WindowPicker(std::function<void(HWND)> selectInList, std::function<HWND()> selectedInList)
    : selectInList_(std::move(selectInList)), selectedInList_(std::move(selectedInList)) {}

WindowPicker::~WindowPicker() = default;

// The cursor is loaded once and kept for PaintStrip; lastDescribed_ is cleared, so the first
// window met gets a tooltip.
void WindowPicker::Start(HWND owner) {
    owner_ = owner;
    if (!cursor_) cursor_ = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_DRAG_CURSOR));
    if (cursor_) SetCursor(cursor_);
    SetCapture(owner);
    SetTimer(owner, kTrackTimer, kTrackMs, nullptr);
    dragging_ = true;
    lastDescribed_ = nullptr;
    RepaintStrip();
}

void WindowPicker::Track(POINT ownerClient) {
    POINT screen = ownerClient;
    ClientToScreen(owner_, &screen);
    HWND window = WindowUnderPoint(screen);
    // Our own windows (the list itself, the frame, the tip) are passed over: the last frame stays.
    if (!window || OwnProcess(window)) return;
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    if (!frame_) frame_.reset(new DragHighlight);
    frame_->MoveTo(rect);
    // The frame follows every move, but the tooltip is rebuilt only when the window changes.
    if (window == lastDescribed_) return;
    if (!tip_) tip_.reset(new TrackingToolTip);
    // The tooltip is anchored just inside the window's top-left corner.
    RECT target = {rect.left + kTipOffset, rect.top + kTipOffset, rect.right, rect.bottom};
    tip_->Show(owner_, target, DescribeWindowHtml(kTrackTipTemplate, window));
    lastDescribed_ = window;
}

void WindowPicker::TrackPointer() {
    POINT pointer;
    if (!dragging_ || !GetCursorPos(&pointer)) return;
    ScreenToClient(owner_, &pointer);
    Track(pointer);
}

void WindowPicker::Drop(POINT ownerClient) {
    POINT screen = ownerClient;
    ClientToScreen(owner_, &screen);
    HWND dropped = WindowUnderPoint(screen);
    if (HWND window = dropped) selectInList_(window);
    // The modifiers and the list's selection are read before End releases the capture. A drop on
    // nothing keeps the list's earlier selection, which Ctrl and Shift then act on.
    bool messages = KeyDown(VK_CONTROL), properties = KeyDown(VK_SHIFT);
    HWND selected = selectedInList_();
    End();
    if (!IsWindow(selected)) return;
    if (messages) OpenMessageWindow(selected);
    if (properties) ShowProperties(selected);
}

void WindowPicker::End() {
    if (!dragging_) return;
    dragging_ = false;  // before the release, whose capture-lost message comes back here
    KillTimer(owner_, kTrackTimer);
    frame_.reset();
    tip_.reset();
    lastDescribed_ = nullptr;
    ReleaseCapture();
    RepaintStrip();
}

void WindowPicker::RepaintStrip() const {
    if (owner_) InvalidateRect(owner_, nullptr, FALSE);
}

void WindowPicker::PaintStrip(HDC dc, RECT strip) const {
    UINT dpi = DpiForWindow(WindowFromDC(dc));
    InflateRect(&strip, -ScaleForDpi(kStripInset, dpi), -ScaleForDpi(kStripInset, dpi));
    DrawEdge(dc, &strip, EDGE_ETCHED, BF_RECT);
    InflateRect(&strip, -ScaleForDpi(kWhiteInset, dpi), -ScaleForDpi(kWhiteInset, dpi));
    FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HCURSOR picture = cursor_ ? cursor_ : LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_DRAG_CURSOR));
    // The 32-pixel cursor picture, drawn a whole number of times larger.
    int pictureSize = 32 * PictureScaleForDpi(dpi);
    if (!dragging_ && picture)
        DrawIconEx(dc, strip.left, strip.top, picture, pictureSize, pictureSize, 0, nullptr, DI_NORMAL);
    WString text = LoadResourceText(dragging_ ? IDS_PICKER_DRAGGING : IDS_PICKER_IDLE);
    RECT textArea = strip;
    textArea.left += ScaleForDpi(kTextIndent, dpi);
    // SaveDC and RestoreDC undo the clip, font, mode and colour, so the caller's DC is left as it
    // was.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
    SelectObject(dc, SharedGuiFontForDpi(dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, text, -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RestoreDC(dc, saved);
}
