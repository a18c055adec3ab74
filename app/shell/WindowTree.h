// WindowTree: the window list's tree control filled with the windows of the
// desktop under their parent windows. Incremental updates (one window created,
// destroyed, shown, hidden or retitled) find the window's item through a hash
// map, so they never scan the tree.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "HandleMap.h"
#include "WString.h"

class WindowImages;
class WindowInfo;

class WindowTree {
public:
    // `tree` is an empty tree control; `timerOwner` receives the flash timer
    // (kFlashTimer) and passes it to OnFlashTimer.
    WindowTree(HWND tree, HWND timerOwner, WindowImages& images);
    virtual ~WindowTree();
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    static constexpr UINT_PTR kFlashTimer = 1;
    static constexpr UINT kFlashMs = 200;

    virtual HTREEITEM Rebuild();
    // Inserts (or re-inserts) the window and its descendants.
    virtual void AddWindow(HWND window, bool force, bool flashParent);
    // The tree control is deleting `item`, whose value is `value`.
    virtual void ForgetItem(HTREEITEM item, LPARAM value);
    virtual void RemoveWindow(HWND window);
    void SelectWindow(HWND window);
    virtual HWND SelectedWindow() const;
    virtual DWORD SelectedProcess() const;

    void RefreshText(HWND window);
    void OnFlashTimer();
    // Handles the tree's notifications that concern the maps (item deletion).
    void OnNotify(const NMHDR& header);

    HWND Control() const { return tree_; }
    HTREEITEM Root() const { return root_; }
    // The window's item; null when it is not listed.
    HTREEITEM ItemOf(HWND window) const;
    bool HasEntry(HWND window) const { return windows_.Find(Key(window)) != nullptr; }
    HTREEITEM BoldItem() const { return bold_; }
    LPARAM ValueOf(HTREEITEM item) const;

    void ExpandAll(bool expand);
    void ExpandBelow(HTREEITEM item);

protected:
    static uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }
    // Whether the window is left out as hidden (it then gets an entry without item).
    virtual bool CountsAsHidden(HWND window) const;
    // The item to insert a listed window under; null when it must not be inserted.
    virtual HTREEITEM ParentItemFor(HWND window, bool flashParent);
    virtual void ClearMaps();

    HTREEITEM InsertItem(HTREEITEM parent, const WString& text, int image, LPARAM value);
    void DeleteItem(HTREEITEM item) { TreeView_DeleteItem(tree_, item); }
    void Flash(HTREEITEM item);
    HTREEITEM ParentOf(HTREEITEM item) const { return TreeView_GetParent(tree_, item); }

    HWND tree_;
    HWND timerOwner_;
    WindowImages& images_;
    HandleMap<HTREEITEM> windows_;
    HTREEITEM root_ = nullptr;
    HTREEITEM bold_ = nullptr;
    bool rebuilding_ = false;
    DWORD ownProcess_;

private:
    void AddOneWindow(HWND window, bool force, bool flashParent);
    void SetBold(HTREEITEM item, bool bold);
};

// "%8.8lX: %s" with the handle and class name, then the window text in quotes
// when it has one; "Not a window" for a handle that is gone.
WString WindowItemText(HWND window, WindowInfo& info);
