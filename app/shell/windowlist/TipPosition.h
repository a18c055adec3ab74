// Where the tracking tooltip goes for a target: at the target's top left,
// moved to the other side of the target or to the work area's edge when it
// would leave the work area.
#pragma once
#include <windows.h>

// `target` holds the preferred corner (left, top) and the alternative edges (right, bottom).
POINT TipPosition(const RECT& target, SIZE tip, const RECT& workArea);
