/*
 * A tool window that counts the view's records and draws them as one bar per message and a strip
 * of records per second. A timer calls CatchUp, which counts the records past counted_ in
 * deadline-bounded slices and shortens the timer period while a backlog remains. Paint gets the
 * areas from Measure, draws into an off-screen bitmap and copies it out in one step. Click and Key
 * pick rows of order_, the ByCount snapshot, and Toggle asks events_ to hide or show that message.
 * Ctrl+C copies the whole table.
 */
#include "StatisticsWindow.h"
#include <algorithm>
#include "Application.h"
#include "ChunkDeadline.h"
#include "Clipboard.h"
#include "DiagLog.h"

namespace {
const wchar_t kClassName[] = L"Vistrel-statistics";
// The counts follow the capture this often; a backlog (a long capture just
// opened) is counted in slices of kCountSliceMs on the quick timer, so the
// user's thread never stays away from its input for long.
const UINT kFollowTimer = 1;
const UINT kFollowPeriodMs = 250;
const UINT kCatchUpPeriodMs = 1;
const double kCountSliceMs = 30.0;
// Reading the clock after every record would cost more than the counting; with 256 records per
// read, a slice can overrun kCountSliceMs by at most one such step.
const size_t kRecordsBetweenClockReads = 256;

// What Ctrl+C types: the window copies on the character, so the keyboard's
// translation of the key, not the key's state at some later moment, decides.
const WPARAM kCopyCharacter = 3;

const int kMargin = 8;
const int kStripHeight = 96;
const int kNumbersWidth = 150;  // count and share to the right of each bar
const int kMostNameWidth = 220;

// Sent, posted and return values in the colours of the view's row pictures.
const COLORREF kSentColour = RGB(40, 80, 220);
const COLORREF kPostedColour = RGB(230, 140, 0);
const COLORREF kReturnColour = RGB(0, 150, 60);
const COLORREF kHiddenColours[3] = {RGB(150, 150, 165), RGB(190, 180, 165), RGB(165, 180, 170)};
const COLORREF kStripColour = RGB(40, 80, 220);

// ExtTextOut with ETO_OPAQUE and no text paints the rectangle in the background colour without
// making a brush.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Text(HDC dc, int x, int y, const WString& text) { TextOutW(dc, x, y, text.c_str(), text.GetLength()); }

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}
}  // namespace

StatisticsWindow::~StatisticsWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

// On the first call it creates the window 60 pixels in from the owner's top-left corner, 560 by
// 440 pixels. Later calls only retitle the window and bring it forward.
bool StatisticsWindow::Open(HWND owner, const wchar_t* title) {
    if (!hwnd_) {
        if (!RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW)) return false;
        RECT ownerRect = {};
        GetWindowRect(owner, &ownerRect);
        RECT rect = {ownerRect.left + 60, ownerRect.top + 60, ownerRect.left + 60 + 560, ownerRect.top + 60 + 440};
        if (!Create(WS_EX_TOOLWINDOW, kClassName, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, rect,
                    owner, nullptr))
            return false;
        // The frame's keys (Ctrl+C copies the selected row) are not this window's.
        if (Application* application = Application::Current()) application->AddModelessDialog(hwnd_);
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // Counting restarts from the first record each time the window is made; one slice is
        // counted before the timer takes over.
        statistics_.Reset();
        counted_ = 0;
        selected_ = 0;
        CatchUp();
        SetTimer(hwnd_, kFollowTimer, kFollowPeriodMs, nullptr);
    }
    SetWindowTextW(hwnd_, title);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    return true;
}

// The next CatchUp counts every record again from the start, because counted_ is back at 0.
void StatisticsWindow::Reset() {
    statistics_.Reset();
    order_.clear();
    counted_ = 0;
    selected_ = 0;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

// Hidden state is asked of events_ for each bar while drawing, so a repaint is enough.
void StatisticsWindow::FilterChanged() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

// Counts what came since the last look, for one slice at most; true when
// anything was counted. A capture that shrank was cleared: it is counted anew.
bool StatisticsWindow::CatchUp() {
    const GrowableArray<MessageRecord*>& records = events_->StatisticsRecords();
    size_t size = records.GetSize();
    bool changed = false;
    // Example: 5000 records counted but only 10 now present: the counts restart at zero and those
    // 10 are counted in this slice.
    if (size < counted_) {
        statistics_.Reset();
        counted_ = 0;
        changed = true;
    }
    const ChunkDeadline deadline(kCountSliceMs);
    // Records are added in steps of at most kRecordsBetweenClockReads, and the deadline is checked
    // between steps; the loop ends when everything is counted or the time is up.
    while (counted_ < size) {
        size_t step = std::min(kRecordsBetweenClockReads, size - counted_);
        for (size_t index = counted_; index < counted_ + step; ++index) statistics_.Add(*records[index]);
        counted_ += step;
        changed = true;
        if (deadline.Passed()) break;
    }
    if (changed) {
        // order_ points into the counts, which Add can move, so it is rebuilt after any change;
        // the selection is then clamped to the new length, or 0 when the list is empty.
        order_ = statistics_.ByCount();
        if (selected_ >= static_cast<int>(order_.size())) selected_ = order_.empty() ? 0 : int(order_.size()) - 1;
    }
    // While behind, the timer runs every 1 ms, then back at 250 ms once caught up; it is reset
    // only when that state flips.
    bool behind = counted_ < size;
    if (behind != catchingUp_ && hwnd_) {
        catchingUp_ = behind;
        SetTimer(hwnd_, kFollowTimer, behind ? kCatchUpPeriodMs : kFollowPeriodMs, nullptr);
    }
    return changed;
}

// Splits the client area from the top: a header of two text lines, the bars, one caption line,
// then the strip held to the bottom kStripHeight pixels. Example: with a client height of 500 and
// a 16-pixel line, the header ends at 44, the strip spans 396 to 492 and the bars run from 48 to
// 372.
StatisticsWindow::Layout StatisticsWindow::Measure(HDC dc) const {
    Layout layout = {};
    RECT client;
    GetClientRect(hwnd_, &client);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    int line = metrics.tmHeight;
    layout.rowHeight = line + 6;
    layout.header = {kMargin, kMargin, client.right - kMargin, kMargin + 2 * line + 4};
    layout.strip = {kMargin, std::max(layout.header.bottom, client.bottom - kMargin - kStripHeight),
                    client.right - kMargin, client.bottom - kMargin};
    layout.bars = {kMargin, layout.header.bottom + 4, client.right - kMargin, layout.strip.top - line - 8};
    int height = layout.bars.bottom - layout.bars.top;
    int fit = height / layout.rowHeight;
    // Bars that do not all fit leave their last line to say how many more there are.
    if (fit < static_cast<int>(order_.size())) fit = (height - line) / layout.rowHeight;
    // Example: bars 330 pixels high with a 16-pixel line and 22-pixel rows fit 15 rows, but with
    // 20 messages (330 - 16) / 22 gives 14 rows and a line saying 6 more; a negative area gives 0
    // rows.
    layout.rows = std::max(0, std::min(static_cast<int>(order_.size()), fit));
    int widest = 40;
    for (int row = 0; row < layout.rows; ++row) widest = std::max(widest, TextWidth(dc, order_[row]->name));
    // The name column is as wide as the widest visible name plus 8, at least 48 and at most
    // kMostNameWidth.
    layout.nameWidth = std::min(widest + 8, kMostNameWidth);
    return layout;
}

void StatisticsWindow::Paint(HDC target) {
    RECT client;
    GetClientRect(hwnd_, &client);
    // Drawn off the screen and put on it in one step: no flicker at each update.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    // Filled here because WM_ERASEBKGND is swallowed, so the whole bitmap is covered before
    // anything is drawn on it.
    Fill(dc, client, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);

    Layout layout = Measure(dc);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    Text(dc, layout.header.left, layout.header.top,
         WString::Formatted(L"%llu messages, %u different", static_cast<unsigned long long>(statistics_.Total()),
                            static_cast<unsigned>(order_.size())));
    // The legend: what each colour of a bar counts.
    int x = layout.header.left, y = layout.header.top + metrics.tmHeight + 2;
    const struct {
        COLORREF colour;
        const wchar_t* label;
    } legend[] = {{kSentColour, L"sent"}, {kPostedColour, L"posted"}, {kReturnColour, L"return values"},
                  {kHiddenColours[0], L"hidden in the list (click to show)"}};
    for (const auto& item : legend) {
        RECT box = {x, y + 2, x + 10, y + 12};
        Fill(dc, box, item.colour);
        SetBkMode(dc, TRANSPARENT);
        Text(dc, x + 14, y, item.label);
        x += 14 + TextWidth(dc, item.label) + 14;
    }
    DrawBars(dc, layout);
    DrawStrip(dc, layout);

    // After the copy, the old font and bitmap are selected back before the bitmap and the DC are
    // deleted.
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void StatisticsWindow::DrawBars(HDC dc, const Layout& layout) {
    const RECT& area = layout.bars;
    if (order_.empty()) {
        Text(dc, area.left, area.top, L"No messages captured yet.");
        return;
    }
    // order_ is sorted by total, so its first line gives the full bar length.
    uint64_t most = order_.front()->Total();
    int barLeft = area.left + layout.nameWidth;
    // Room to the right of the bars is kept for the count text, with at least 10 pixels of bar.
    int barWidth = std::max(10, static_cast<int>(area.right - barLeft - kNumbersWidth));
    bool focused = GetFocus() == hwnd_;
    for (int row = 0; row < layout.rows; ++row) {
        const MessageCount& count = *order_[row];
        int top = area.top + row * layout.rowHeight;
        bool hidden = events_->IsMessageHidden(count);
        // The chosen bar's line is shaded, not filled with the highlight
        // colour, which would hide the blue of its sent part.
        RECT line = {area.left, top, area.right, top + layout.rowHeight};
        if (row == selected_) {
            Fill(dc, line, GetSysColor(COLOR_BTNFACE));
            if (focused) DrawFocusRect(dc, &line);
        }
        SetTextColor(dc, hidden ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT nameBox = {area.left + 2, top + 3, barLeft - 6, top + layout.rowHeight};
        DrawTextW(dc, count.name.c_str(), -1, &nameBox, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The bar's length is its count against the most frequent message's.
        int length = most ? static_cast<int>(static_cast<double>(barWidth) * count.Total() / most + 0.5) : 0;
        // Parts are laid end to end by running count, and each end is rounded on its own, so the
        // last part reaches the full length. Example: length 100 with sent 3, posted 1 and returns
        // 0 of 4: sent ends at 75, posted at 100, and returns add nothing.
        const uint64_t parts[3] = {count.sent, count.posted, count.returns};
        const COLORREF colours[3] = {kSentColour, kPostedColour, kReturnColour};
        int x = barLeft;
        uint64_t before = 0;
        for (int part = 0; part < 3; ++part) {
            before += parts[part];
            int end = barLeft + (count.Total() ? static_cast<int>(length * static_cast<double>(before) / count.Total() + 0.5) : 0);
            // A part that rounds to zero width is skipped, and x never moves back.
            if (end > x) {
                RECT piece = {x, top + 3, end, top + layout.rowHeight - 3};
                Fill(dc, piece, hidden ? kHiddenColours[part] : colours[part]);
            }
            x = std::max(x, end);
        }
        SetBkMode(dc, TRANSPARENT);
        Text(dc, barLeft + length + 6, top + 3,
             WString::Formatted(L"%llu  (%.1f%%)", static_cast<unsigned long long>(count.Total()),
                                statistics_.SharePercent(count)));
    }
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // Messages beyond the rows are named only by their number; Copy still includes them, because
    // Text uses the full ByCount order.
    if (layout.rows < static_cast<int>(order_.size()))
        Text(dc, area.left + 2, area.top + layout.rows * layout.rowHeight + 3,
             WString::Formatted(L"%u more not shown (Ctrl+C copies them all)",
                                static_cast<unsigned>(order_.size() - layout.rows)));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
}

// One column per second, or per run of seconds when the capture is longer
// than the strip is wide; a column shows the busiest second of its run.
void StatisticsWindow::DrawStrip(HDC dc, const Layout& layout) {
    const RECT& area = layout.strip;
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const std::vector<uint32_t>& seconds = statistics_.PerSecond();
    uint32_t busiest = statistics_.BusiestSecond();
    Text(dc, area.left, area.top - metrics.tmHeight - 4,
         WString::Formatted(L"Messages per second over %u s (busiest second: %u)",
                            static_cast<unsigned>(seconds.size()), busiest));
    RECT frame = area;
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    int width = area.right - area.left - 2, height = area.bottom - area.top - 2;
    // With nothing to scale against, only the caption and frame are drawn; this also keeps busiest
    // and width out of the divisions below.
    if (seconds.empty() || busiest == 0 || width <= 0 || height <= 0) return;
    // Seconds per column, rounded up so that the columns fit the width. Example: 1000 seconds over
    // 300 pixels gives 4 per column and 250 columns 1 pixel wide, while 20 seconds gives 20
    // columns capped at 8 pixels.
    size_t perColumn = (seconds.size() + width - 1) / width;
    size_t columns = (seconds.size() + perColumn - 1) / perColumn;
    int columnWidth = std::max(1, std::min(8, static_cast<int>(width / columns)));
    for (size_t column = 0; column < columns; ++column) {
        uint32_t peak = 0;
        for (size_t second = column * perColumn; second < std::min(seconds.size(), (column + 1) * perColumn); ++second)
            peak = std::max(peak, seconds[second]);
        // Each column's height is its peak against the busiest second overall, rounded.
        int barHeight = static_cast<int>(static_cast<double>(height) * peak / busiest + 0.5);
        int left = area.left + 1 + static_cast<int>(column) * columnWidth;
        // Columns wider than one pixel leave a one-pixel gap to their right.
        RECT bar = {left, area.bottom - 1 - barHeight, left + std::max(1, columnWidth - 1), area.bottom - 1};
        Fill(dc, bar, kStripColour);
    }
}

// Row numbers are positions in order_; the toggled row becomes the selection.
void StatisticsWindow::Toggle(int row) {
    if (row < 0 || row >= static_cast<int>(order_.size())) return;
    selected_ = row;
    events_->ToggleMessageHidden(*order_[row]);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// The layout is measured again with the window's font, so the hit test matches what Paint drew.
void StatisticsWindow::Click(POINT point) {
    SetFocus(hwnd_);
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_);
    Layout layout = Measure(dc);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    if (!PtInRect(&layout.bars, point)) return;
    // The row comes from the click's height; a click on the "more" line below the rows does
    // nothing.
    int row = (point.y - layout.bars.top) / layout.rowHeight;
    if (row < layout.rows) Toggle(row);
}

void StatisticsWindow::Key(UINT key) {
    int count = static_cast<int>(order_.size());
    switch (key) {
    // The arrows, Home and End move the selection within order_, clamped to it, and an empty list
    // keeps 0.
    case VK_UP: selected_ = std::max(0, selected_ - 1); break;
    case VK_DOWN: selected_ = std::max(0, std::min(count - 1, selected_ + 1)); break;
    case VK_HOME: selected_ = 0; break;
    case VK_END: selected_ = std::max(0, count - 1); break;
    case VK_SPACE:
    case VK_RETURN: Toggle(selected_); return;
    // Escape closes the window; WM_DESTROY below stops the timer.
    case VK_ESCAPE: DestroyWindow(hwnd_); return;
    default: return;
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Copies every counted message, not just the rows that fit; a failure is only logged.
void StatisticsWindow::Copy() const {
    if (!CopyTextToClipboard(CF_TEXT, statistics_.Text()))
        DiagLog(L"The message statistics could not be put on the clipboard (another program holds it)");
}

LRESULT StatisticsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd_, &paint);
        Paint(dc);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    // Paint covers the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_TIMER:
        // The window repaints only when the slice counted something.
        if (wParam == kFollowTimer && CatchUp()) InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        // The coordinates go through short, so positions left of or above the client area stay
        // negative.
        Click(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_KEYDOWN:
        Key(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        if (wParam == kCopyCharacter) Copy();
        return 0;
    case WM_GETDLGCODE:
        // Asks for every key, so arrows, Enter and Escape reach WM_KEYDOWN instead of being taken
        // for dialog navigation.
        return DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
    // The focus rectangle on the selected row depends on focus, so each focus change repaints.
    case WM_KILLFOCUS:
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case WM_DESTROY:
        // catchingUp_ is cleared along with the timer, so that the first CatchUp of a reopened
        // window starts from the follow state.
        KillTimer(hwnd_, kFollowTimer);
        catchingUp_ = false;
        if (Application* application = Application::Current()) application->RemoveModelessDialog(hwnd_);
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
