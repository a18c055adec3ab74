// QuickInfoBar: the docking bar that shows a short description of the window under the pointer.
#pragma once
#include "CSizingControlBarCF.h"

class QuickInfoBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);
};
