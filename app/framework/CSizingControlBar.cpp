/*
 * Hosts one content window in a child bar of the dock site's frame, below an optional caption. The
 * bar keeps three sizes (horizontal dock, vertical dock, floating) in pixels at its current DPI,
 * each held at least at Minimum, and writes them to the profile as 96-DPI values. While docked,
 * splitter strips let the user drag the bar's thickness and length; the pointer's travel from
 * press to release becomes a new size, and the site then lays everything out again. A DPI change
 * rescales the sizes and the content's font.
 */
#include "CSizingControlBar.h"
#include <windowsx.h>
#include <algorithm>
#include "DockSite.h"

namespace {
const wchar_t kBarClass[] = L"Vistrel-dockbar";

// Clamps each dimension separately, so a size can be raised in width only.
SIZE AtLeast(SIZE size, SIZE minimum) {
    return {std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy)};
}

// The six profile values, in the order they are written.
const wchar_t* const kSizeNames[6] = {L"sizeHorzCX", L"sizeHorzCY", L"sizeVertCX",
                                      L"sizeVertCY", L"sizeFloatCX", L"sizeFloatCY"};
}  // namespace

// The bar starts with an empty rectangle; the site gives it its place after AddBar.
bool CSizingControlBar::CreateBar(const wchar_t* title, DockSite& site, UINT barId) {
    RegisterWindowClass(kBarClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    site_ = &site;
    barId_ = barId;
    title_ = title;
    RECT none = {0, 0, 0, 0};
    if (!Create(0, kBarClass, title, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, none, site.Frame(),
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(barId))))
        return false;
    site.AddBar(this);
    dpi_ = DpiForWindow(hwnd_);
    // The sizes so far were given for 96 DPI.
    sizeHorz_ = AtLeast(ScaledSize(sizeHorz_), Minimum());
    sizeVert_ = AtLeast(ScaledSize(sizeVert_), Minimum());
    sizeFloat_ = AtLeast(ScaledSize(sizeFloat_), Minimum());
    return true;
}

int CSizingControlBar::Px(int at96) const { return ScaleForDpi(at96, dpi_); }

SIZE CSizingControlBar::ScaledSize(SIZE at96) const { return {Px(at96.cx), Px(at96.cy)}; }

void CSizingControlBar::OnDpiChanged(UINT oldDpi) {
    // A floating bar already took its new size from its frame's WM_SIZE.
    SIZE* sizes[] = {&sizeHorz_, &sizeVert_, edge_ == kDockFloating ? nullptr : &sizeFloat_};
    for (SIZE* size : sizes)
        if (size)
        *size = AtLeast({MulDiv(size->cx, dpi_, oldDpi), MulDiv(size->cy, dpi_, oldDpi)}, Minimum());
    // The content window gets the shared GUI font for the new DPI and repaints.
    if (content_) SendMessageW(content_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontForDpi(dpi_)), TRUE);
    if (site_) site_->RecalcLayout();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CSizingControlBar::SetEdge(DockEdge edge) {
    edge_ = edge;
    // A floating edge leaves lastDocked_ alone, so a floating bar still knows where to dock again.
    if (IsDockedEdge(edge)) lastDocked_ = edge;
    LayoutContent();
}

void CSizingControlBar::SetHorzSize(SIZE size) { sizeHorz_ = AtLeast(size, Minimum()); }
void CSizingControlBar::SetVertSize(SIZE size) { sizeVert_ = AtLeast(size, Minimum()); }
void CSizingControlBar::SetFloatSize(SIZE size) { sizeFloat_ = AtLeast(size, Minimum()); }

// Each bar gets its own section, baseSection-SCBar-barId; values are stored at 96 DPI so a profile
// written on one monitor reads correctly on another.
void CSizingControlBar::SaveSizes(const RegistryProfile& profile, const wchar_t* baseSection) const {
    WString section = WString::Formatted(L"%s-SCBar-%d", baseSection, barId_);
    const LONG values[6] = {sizeHorz_.cx, sizeHorz_.cy, sizeVert_.cx, sizeVert_.cy, sizeFloat_.cx, sizeFloat_.cy};
    for (int index = 0; index < 6; ++index)
        profile.WriteInt(section, kSizeNames[index], UnscaleForDpi(values[index], dpi_));
}

void CSizingControlBar::LoadSizes(const RegistryProfile& profile, const wchar_t* baseSection) {
    WString section = WString::Formatted(L"%s-SCBar-%d", baseSection, barId_);
    LONG* targets[6] = {&sizeHorz_.cx, &sizeHorz_.cy, &sizeVert_.cx, &sizeVert_.cy, &sizeFloat_.cx, &sizeFloat_.cy};
    const SIZE minimum = Minimum();
    const LONG minimums[6] = {minimum.cx, minimum.cy, minimum.cx, minimum.cy, minimum.cx, minimum.cy};
    for (int index = 0; index < 6; ++index) {
        // The current size, unscaled, is the default, so a missing value keeps the bar's size; a
        // stored value is scaled up and then raised to Minimum.
        int stored = profile.GetInt(section, kSizeNames[index], UnscaleForDpi(*targets[index], dpi_));
        *targets[index] = std::max<LONG>(Px(stored), minimums[index]);
    }
}

void CSizingControlBar::SetContent(HWND content) {
    content_ = content;
    LayoutContent();
}

RECT CSizingControlBar::ContentRect() const {
    RECT rect;
    GetClientRect(hwnd_, &rect);
    // Docked bars give up their splitter strips: the thickness strip on the side facing the
    // frame's centre and the length strip at the far end.
    if (edge_ != kDockFloating) {
        if (thicknessEdge_) {
            switch (edge_) {
            case kDockLeft: rect.right -= Px(kSplitter); break;
            case kDockRight: rect.left += Px(kSplitter); break;
            case kDockTop: rect.bottom -= Px(kSplitter); break;
            default: rect.top += Px(kSplitter); break;
            }
        }
        if (lengthEdge_) {
            if (IsHorizontalEdge(edge_)) rect.right -= Px(kSplitter);
            else rect.bottom -= Px(kSplitter);
        }
    }
    // The caption strip is taken from the top in every state, floating included.
    rect.top += CaptionHeight();
    return rect;
}

// A length strip lies at the right end on horizontal edges and at the bottom on vertical edges.
RECT CSizingControlBar::SplitterRect(Drag which) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    RECT strip = client;
    if (which == Drag::kThickness) {
        switch (edge_) {
        case kDockLeft: strip.left = client.right - Px(kSplitter); break;
        case kDockRight: strip.right = client.left + Px(kSplitter); break;
        case kDockTop: strip.top = client.bottom - Px(kSplitter); break;
        default: strip.bottom = client.top + Px(kSplitter); break;
        }
    } else if (IsHorizontalEdge(edge_)) {
        strip.left = client.right - Px(kSplitter);
    } else {
        strip.top = client.bottom - Px(kSplitter);
    }
    return strip;
}

CSizingControlBar::Drag CSizingControlBar::DragAt(POINT client) const {
    // A floating bar has no strips; its frame window does the resizing.
    if (edge_ == kDockFloating) return Drag::kNone;
    RECT strip = SplitterRect(Drag::kThickness);
    // The thickness strip is tested first, so the corner where both strips overlap starts a
    // thickness drag.
    if (thicknessEdge_ && PtInRect(&strip, client)) return Drag::kThickness;
    strip = SplitterRect(Drag::kLength);
    if (lengthEdge_ && PtInRect(&strip, client)) return Drag::kLength;
    return Drag::kNone;
}

// The dragged edge moves as far as the pointer moved since the press.
void CSizingControlBar::FinishDrag(Drag finished, POINT client) {
    RECT rect;
    GetClientRect(hwnd_, &rect);
    // The client size includes the strips, so the new size is the whole bar plus the pointer's
    // travel; docked left at 200 wide, pressing at x=195 and releasing at x=235 gives dx=40 and a
    // vertical width of 240.
    LONG dx = client.x - dragStart_.x, dy = client.y - dragStart_.y;
    LONG width = rect.right, height = rect.bottom;
    if (finished == Drag::kThickness) {
        switch (edge_) {
        case kDockLeft: SetVertSize({width + dx, sizeVert_.cy}); break;
        // On the right edge the strip is on the bar's left, so moving left (negative dx) widens
        // it.
        case kDockRight: SetVertSize({width - dx, sizeVert_.cy}); break;
        case kDockTop: SetHorzSize({sizeHorz_.cx, height + dy}); break;
        default: SetHorzSize({sizeHorz_.cx, height - dy}); break;
        }
    } else if (IsHorizontalEdge(edge_)) {
        SetHorzSize({width + dx, sizeHorz_.cy});
    } else {
        SetVertSize({sizeVert_.cx, height + dy});
    }
    // Only the site knows where every bar goes, so the new size takes effect after it lays them
    // out again.
    site_->RecalcLayout();
}

void CSizingControlBar::LayoutContent() {
    if (!content_ || !hwnd_) return;
    RECT rect = ContentRect();
    // Strips and caption can exceed a very small client area, so width and height are held at
    // zero.
    MoveWindow(content_, rect.left, rect.top, std::max(0L, rect.right - rect.left),
               std::max(0L, rect.bottom - rect.top), TRUE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CSizingControlBar::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT content = ContentRect();
    // The caption is the strip just above the content rectangle.
    RECT caption = {content.left, content.top - CaptionHeight(), content.right, content.top};
    if (CaptionHeight() > 0) PaintCaption(dc, caption);
    EndPaint(hwnd_, &paint);
}

LRESULT CSizingControlBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only mouse messages use this point.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_DPICHANGED_AFTERPARENT: {
        UINT old = dpi_;
        dpi_ = DpiForWindow(hwnd_);
        // Sizes and font change only when the DPI actually changed.
        if (dpi_ != old) OnDpiChanged(old);
        return 0;
    }
    case WM_SIZE:
        LayoutContent();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR: {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        // During a drag the drag's cursor stays even when the pointer leaves the strip.
        Drag over = drag_ != Drag::kNone ? drag_ : DragAt(cursor);
        if (over == Drag::kNone) break;
        // A thickness strip on a side edge or a length strip on a top or bottom edge resizes
        // width: docked left with thickness gives true != false, so IDC_SIZEWE; docked top gives
        // true != true, so IDC_SIZENS.
        bool columns = (over == Drag::kThickness) != IsHorizontalEdge(edge_);
        SetCursor(LoadCursorW(nullptr, columns ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        drag_ = DragAt(point);
        if (drag_ != Drag::kNone) {
            dragStart_ = point;
            // Capturing the mouse makes the release arrive here even when it happens outside the
            // bar.
            SetCapture(hwnd_);
            return 0;
        }
        // A press above the content is a caption press; when OnCaptionPress declines it, default
        // handling follows.
        if (point.y < ContentRect().top && OnCaptionPress(point)) return 0;
        break;
    case WM_LBUTTONUP:
        if (drag_ != Drag::kNone) {
            // The drag is copied and cleared before ReleaseCapture, because releasing sends
            // WM_CAPTURECHANGED, which clears drag_ as well.
            Drag finished = drag_;
            drag_ = Drag::kNone;
            ReleaseCapture();
            FinishDrag(finished, point);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture some other way ends the drag without changing any size.
        drag_ = Drag::kNone;
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
