// WindowLogBar: the docking bar that shows the log of windows being created and destroyed.
#pragma once
#include "CSizingControlBarCF.h"

class WindowLogBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);
};
