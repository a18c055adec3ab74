// WindowListBar: the docking bar that shows the tree of every window on the
// desktop, by parent or by process, with the window picker at its top.
#pragma once
#include "CSizingControlBarCF.h"
#include "WindowListPanel.h"

class WindowListBar : public CSizingControlBarCF {
public:
    ~WindowListBar() override;
    bool Create(DockSite& site, UINT barId);
    // The bar of the running frame; null while there is none.
    static WindowListBar* Current();

    WindowListPanel& Panel() { return panel_; }
    void Rebuild() { panel_.Rebuild(); }
    HWND SelectedWindow() const { return panel_.SelectedWindow(); }

private:
    WindowListPanel panel_;
};
