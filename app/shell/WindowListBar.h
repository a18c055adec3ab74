// WindowListBar: the docking bar that shows the tree of every window on the desktop, by parent or by process.
#pragma once
#include "CSizingControlBarCF.h"

class WindowListBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);
};
