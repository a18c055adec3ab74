/*
 * Keeps the frame's sizing bars in one ordered list and places them. Layout cuts rows out of the
 * frame's client area, edge by edge in the order top, bottom, left, right, and keeps that area so
 * that a drop can be matched to a side. Docking, floating and showing all end in RecalcLayout. A
 * floating bar moves into a CSCBMiniDockFrameWnd holder, which EndFloating destroys when the bar
 * docks again. SaveState writes each bar's id, edge, last docked edge, shown state and float
 * position in list order. LoadState first checks every saved entry, then replays the entries.
 */
#include "DockSite.h"
#include <algorithm>
#include "CSCBMiniDockFrameWnd.h"
#include "CSizingControlBar.h"

namespace {
// How close to a side of the frame a dropped bar must be to dock there.
constexpr int kDockZone = 48;

// Keys such as "Bar0-Id" or "Bar3-Edge".
WString Entry(int index, const wchar_t* name) { return WString::Formatted(L"Bar%d-%s", index, name); }
}  // namespace

void DockSite::Init(HWND frame, std::function<void()> relayout) {
    frame_ = frame;
    relayout_ = std::move(relayout);
}

void DockSite::AddBar(CSizingControlBar* bar) { bars_.push_back(bar); }

CSizingControlBar* DockSite::BarById(UINT id) const {
    for (CSizingControlBar* bar : bars_) {
        if (bar->BarId() == id) return bar;
    }
    return nullptr;
}

// Takes the bar out and puts it back right after `beside`, or at the end when `beside` is null or
// not listed; for example [A, B, C] with A placed beside B becomes [B, A, C]. This order is the
// order of the bars within a row.
void DockSite::MoveToEnd(CSizingControlBar* bar, CSizingControlBar* beside) {
    bars_.erase(std::remove(bars_.begin(), bars_.end(), bar), bars_.end());
    auto at = beside ? std::find(bars_.begin(), bars_.end(), beside) : bars_.end();
    bars_.insert(at == bars_.end() ? at : at + 1, bar);
}

void DockSite::EndFloating(CSizingControlBar* bar) {
    HWND holder = GetParent(bar->Handle());
    // A bar still parented to the frame is not floating, so there is nothing to undo.
    if (holder == frame_) return;
    // The bar is hidden before it changes parent, and the holder is destroyed only after the bar
    // has left it, so the bar is not destroyed along with it.
    ShowWindow(bar->Handle(), SW_HIDE);
    SetParent(bar->Handle(), frame_);
    if (holder) DestroyWindow(holder);
}

void DockSite::DockBar(CSizingControlBar* bar, DockEdge edge, CSizingControlBar* beside) {
    // A floating or out-of-range edge becomes the left edge.
    if (!IsDockedEdge(edge)) edge = kDockLeft;
    EndFloating(bar);
    bar->SetEdge(edge);
    MoveToEnd(bar, beside);
    ShowWindow(bar->Handle(), bar->IsShown() ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void DockSite::FloatBar(CSizingControlBar* bar, POINT screenTopLeft) {
    EndFloating(bar);
    auto* holder = new CSCBMiniDockFrameWnd;
    if (!holder->CreateFor(*bar, frame_, screenTopLeft)) {
        delete holder;
        return;
    }
    bar->SetEdge(kDockFloating);
    SetParent(bar->Handle(), holder->Handle());
    RECT client;
    GetClientRect(holder->Handle(), &client);
    // The bar fills the holder's client area.
    MoveWindow(bar->Handle(), 0, 0, client.right, client.bottom, TRUE);
    // The bar itself stays visible inside its holder; the holder's visibility carries the shown
    // state.
    ShowWindow(bar->Handle(), SW_SHOWNA);
    if (bar->IsShown()) ShowWindow(holder->Handle(), SW_SHOWNA);
    RecalcLayout();
}

void DockSite::ShowBar(CSizingControlBar* bar, bool show) {
    bar->SetShown(show);
    // A floating bar is shown or hidden through its holder window.
    HWND holder = bar->Edge() == kDockFloating ? GetParent(bar->Handle()) : bar->Handle();
    ShowWindow(holder, show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

bool DockSite::IsBarShown(const CSizingControlBar* bar) const { return bar->IsShown(); }

DockEdge DockSite::EdgeNear(POINT point) const {
    const RECT& area = lastArea_;
    // The point is in frame client coordinates. The left and right tests come first, so corners go
    // to the sides: in a 0..800 by 0..600 area, (20, 10) docks left, not top, and the centre
    // floats.
    if (!PtInRect(&area, point)) return kDockFloating;
    if (point.x < area.left + kDockZone) return kDockLeft;
    if (point.x >= area.right - kDockZone) return kDockRight;
    if (point.y < area.top + kDockZone) return kDockTop;
    if (point.y >= area.bottom - kDockZone) return kDockBottom;
    return kDockFloating;
}

void DockSite::DropBar(CSizingControlBar* bar, POINT screen) {
    POINT inFrame = screen;
    ScreenToClient(frame_, &inFrame);
    DockEdge edge = EdgeNear(inFrame);
    // A drop onto the edge the bar already has does nothing, not even a reorder.
    if (edge == kDockFloating) FloatBar(bar, screen);
    else if (edge != bar->Edge()) DockBar(bar, edge);
}

void DockSite::LayoutRow(DockEdge edge, RECT& area) {
    std::vector<CSizingControlBar*> row;
    for (CSizingControlBar* bar : bars_) {
        if (bar->Edge() == edge && bar->IsShown()) row.push_back(bar);
    }
    if (row.empty()) return;
    bool horizontal = IsHorizontalEdge(edge);
    LONG thickness = 0;
    // The row is as thick as its thickest shown bar.
    for (CSizingControlBar* bar : row) thickness = std::max(thickness, horizontal ? bar->HorzSize().cy : bar->VertSize().cx);
    LONG along = horizontal ? area.left : area.top;
    LONG end = horizontal ? area.right : area.bottom;
    for (size_t index = 0; index < row.size(); ++index) {
        CSizingControlBar* bar = row[index];
        bool last = index + 1 == row.size();
        LONG wanted = horizontal ? bar->HorzSize().cx : bar->VertSize().cy;
        // Each bar gets its wanted length cut to what is left, and the last bar takes the rest.
        // For example, on a left edge 0..600 with wanted lengths 250 and 100, the bars get 0..250
        // and 250..600; if the first wanted 700, it gets all 600 and the second gets 0.
        LONG length = last ? end - along : std::min(wanted, end - along);
        RECT place;
        switch (edge) {
        case kDockTop: place = {along, area.top, along + length, area.top + thickness}; break;
        case kDockBottom: place = {along, area.bottom - thickness, along + length, area.bottom}; break;
        case kDockLeft: place = {area.left, along, area.left + thickness, along + length}; break;
        default: place = {area.right - thickness, along, area.right, along + length}; break;
        }
        // The thickness edge can always be dragged; the length edge can be dragged on every bar
        // but the last in its row.
        bar->SetDragEdges(true, !last);
        MoveWindow(bar->Handle(), place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
        along += length;
    }
    // The area shrinks by the row's thickness, so top and bottom rows span the full width and side
    // rows fit between them.
    switch (edge) {
    case kDockTop: area.top += thickness; break;
    case kDockBottom: area.bottom -= thickness; break;
    case kDockLeft: area.left += thickness; break;
    default: area.right -= thickness; break;
    }
}

void DockSite::Layout(RECT& area) {
    // Stored before any row shrinks it, so EdgeNear measures against the area that includes the
    // bars.
    lastArea_ = area;
    for (DockEdge edge : {kDockTop, kDockBottom, kDockLeft, kDockRight}) LayoutRow(edge, area);
}

void DockSite::RefreshFocusLook() {
    for (CSizingControlBar* bar : bars_) bar->RefreshFocusLook();
}

void DockSite::SaveState(const RegistryProfile& profile, const wchar_t* section) const {
    profile.WriteInt(section, L"Bars", static_cast<int>(bars_.size()));
    for (size_t index = 0; index < bars_.size(); ++index) {
        const CSizingControlBar* bar = bars_[index];
        RECT holder = {};
        // Floating bars record their holder's window rect, in screen coordinates; docked bars
        // write 0, 0.
        if (bar->Edge() == kDockFloating) GetWindowRect(GetParent(bar->Handle()), &holder);
        int number = static_cast<int>(index);
        profile.WriteInt(section, Entry(number, L"Id"), static_cast<int>(bar->BarId()));
        profile.WriteInt(section, Entry(number, L"Edge"), bar->Edge());
        profile.WriteInt(section, Entry(number, L"LastEdge"), bar->LastDockedEdge());
        profile.WriteInt(section, Entry(number, L"Shown"), bar->IsShown());
        profile.WriteInt(section, Entry(number, L"FloatX"), holder.left);
        profile.WriteInt(section, Entry(number, L"FloatY"), holder.top);
    }
}

bool DockSite::SavedStateUsable(const RegistryProfile& profile, const wchar_t* section) const {
    int count = profile.GetInt(section, L"Bars", -1);
    // A missing count (-1) or a count of zero leaves nothing to restore.
    if (count <= 0) return false;
    for (int index = 0; index < count; ++index) {
        int id = profile.GetInt(section, Entry(index, L"Id"), -1);
        int edge = profile.GetInt(section, Entry(index, L"Edge"), -1);
        // Any entry with a missing id, an id that no bar has, or an edge outside 0..4 rejects the
        // whole saved state, so a partial layout is never applied.
        if (id < 0 || !BarById(static_cast<UINT>(id)) || edge < kDockLeft || edge > kDockFloating) return false;
    }
    return true;
}

bool DockSite::LoadState(const RegistryProfile& profile, const wchar_t* section) {
    if (!SavedStateUsable(profile, section)) return false;
    int count = profile.GetInt(section, L"Bars", 0);
    for (int index = 0; index < count; ++index) {
        CSizingControlBar* bar = BarById(static_cast<UINT>(profile.GetInt(section, Entry(index, L"Id"), 0)));
        auto edge = static_cast<DockEdge>(profile.GetInt(section, Entry(index, L"Edge"), kDockLeft));
        int lastEdge = profile.GetInt(section, Entry(index, L"LastEdge"), kDockLeft);
        bar->SetShown(profile.GetInt(section, Entry(index, L"Shown"), 1) != 0);
        if (edge == kDockFloating) {
            // Before it floats, the bar takes the saved last docked edge, or the left edge when
            // that value is not a docked edge.
            bar->SetEdge(IsDockedEdge(lastEdge) ? static_cast<DockEdge>(lastEdge) : kDockLeft);
            // The floating bar goes to the end of the list, in saved order.
            MoveToEnd(bar, nullptr);
            // Defaults to 100, 100 when the position is missing.
            POINT at = {profile.GetInt(section, Entry(index, L"FloatX"), 100),
                        profile.GetInt(section, Entry(index, L"FloatY"), 100)};
            FloatBar(bar, at);
        } else {
            DockBar(bar, edge);
        }
    }
    return true;
}
