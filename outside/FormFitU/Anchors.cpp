/*
 * Remembers, for each listed control, its rectangle in client coordinates together with the client
 * size at the time of recording. Apply then shifts or stretches each rectangle by how far the
 * client size has since changed, and moves all the controls in one deferred batch. Record must run
 * before Apply, and controls that cannot be found are skipped in both.
 */
#include "Anchors.h"
#include "DiagLog.h"

namespace {
const int kMaxAnchors = 1000;  // a list without its end marker stops here

SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// With code 3, dx 40 and dy 20, the rectangle shifts 40 right and 20 down. With code 4 and dx -500
// on a 200-wide rectangle, the right edge stops at the left edge, leaving zero width.
RECT Follow(RECT r, int code, int dx, int dy) {
    if (code & kFitMoveRight) OffsetRect(&r, dx, 0);
    if (code & kFitMoveDown) OffsetRect(&r, 0, dy);
    if (code & kFitGrowWidth) r.right = r.left > r.right + dx ? r.left : r.right + dx;
    if (code & kFitGrowHeight) r.bottom = r.top > r.bottom + dy ? r.top : r.bottom + dy;
    return r;
}
}  // namespace

void Anchors::Record(HWND window, const FormFitAnchor* anchors) {
    controls_.clear();
    originalClient_ = ClientSize(window);
    // Stops at the {-1, …} end marker, at kMaxAnchors entries, or at once when `anchors` is null.
    for (int i = 0; anchors && i < kMaxAnchors && anchors[i].controlId != -1; ++i) {
        const FormFitAnchor& anchor = anchors[i];
        HWND control = GetDlgItem(window, anchor.controlId);
        if (!control) {
            DiagLog(L"FormFit: window %p has no control %d to anchor", window, anchor.controlId);
            continue;
        }
        if (anchor.code & ~kFitAllCodes)
            DiagLog(L"FormFit: control %d has unknown anchoring bits 0x%x; they are ignored", anchor.controlId,
                    anchor.code & ~kFitAllCodes);
        RECT r;
        GetWindowRect(control, &r);
        // Converts the screen rectangle to the window's client coordinates, the same frame Apply
        // positions in.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        controls_.push_back({anchor.controlId, anchor.code & kFitAllCodes, r});
    }
}

void Anchors::Apply(HWND window) const {
    if (controls_.empty()) return;
    SIZE client = ClientSize(window);
    // Offsets are measured from the recorded size, not from the previous resize, so rounding never
    // accumulates.
    int dx = client.cx - originalClient_.cx, dy = client.cy - originalClient_.cy;
    // One deferred batch moves every control together. If a step fails, the handle becomes null
    // and the remaining controls are skipped.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const Anchored& anchored : controls_) {
        HWND control = GetDlgItem(window, anchored.controlId);
        if (!control || !batch) continue;
        RECT r = Follow(anchored.original, anchored.code, dx, dy);
        batch = DeferWindowPos(batch, control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) EndDeferWindowPos(batch);
    InvalidateRect(window, nullptr, TRUE);
}
