/*
 * Places the tip one axis at a time, with one rule applied to x and then to y.
 */
#include "TipPosition.h"

namespace {
// One axis: `start` is preferred, `end` is the alternative edge.
LONG Place(LONG start, LONG end, LONG extent, LONG areaStart) {
    LONG at = start;
    // When the target is narrower than the tip, it tries ending at start, then starting at end,
    // then the area's edge plus the extent. For example, start 100, end 150, extent 80 and
    // areaStart 0 gives 20.
    if (end - start < extent) {
        at = start - extent;
        if (at < areaStart) at = end;
        if (at < areaStart) at = areaStart + extent;
    } else if (at < areaStart) {
        at = areaStart + extent;
    }
    return at;
}
}  // namespace

POINT TipPosition(const RECT& target, SIZE tip, const RECT& workArea) {
    return {Place(target.left, target.right, tip.cx, workArea.left),
            Place(target.top, target.bottom, tip.cy, workArea.top)};
}
