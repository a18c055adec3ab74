// ProcessWindowTree: the window list's "Process" tab: top-level windows (and
// children whose parents are left out) under one item per process.
#pragma once
#include "WindowTree.h"

class ProcessWindowTree : public WindowTree {
public:
    using WindowTree::WindowTree;

    void ForgetItem(HTREEITEM item, LPARAM value) override;
    HWND SelectedWindow() const override;
    DWORD SelectedProcess() const override;

    HTREEITEM ProcessItem(DWORD process) const;

protected:
    bool CountsAsHidden(HWND window, HWND parent, DWORD style) override;
    HTREEITEM ParentItemFor(const Facts& facts, bool flashParent) override;
    // A window whose parent is left out goes under its process item.
    bool ParentKeepsOut(HWND) const override { return false; }
    void DropEmptyGroups() override;
    void ClearMaps() override;
    void RemoveOneWindow(HWND window) override;

private:
    bool IsProcessItem(HTREEITEM item) const { return item && item != root_ && ParentOf(item) == root_; }
    HTREEITEM FindOrAddProcessItem(DWORD process);
    HandleMap<HTREEITEM> processes_;
};
