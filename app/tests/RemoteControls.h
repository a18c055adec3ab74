// Reading the tree and tab controls of another process, as a spy tool does:
// the item structures go through memory allocated in that process.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

namespace testsupport {
class HelperProcess;
}

class RemoteTree {
public:
    explicit RemoteTree(HWND tree);
    ~RemoteTree();
    RemoteTree(const RemoteTree&) = delete;
    RemoteTree& operator=(const RemoteTree&) = delete;

    HWND Control() const { return tree_; }
    HTREEITEM Root() const { return Next(nullptr, TVGN_ROOT); }
    HTREEITEM Child(HTREEITEM item) const { return Next(item, TVGN_CHILD); }
    HTREEITEM Sibling(HTREEITEM item) const { return Next(item, TVGN_NEXT); }
    HTREEITEM Parent(HTREEITEM item) const { return Next(item, TVGN_PARENT); }
    HTREEITEM Selection() const { return Next(nullptr, TVGN_CARET); }

    std::wstring Text(HTREEITEM item);
    LPARAM Value(HTREEITEM item);
    // The item's state bits under `mask`, and setting them: a mark that lives
    // only as long as the item, so a tree built again loses it.
    UINT State(HTREEITEM item, UINT mask);
    bool SetState(HTREEITEM item, UINT state, UINT mask);
    // The first item, depth first, whose value is `value`; null when none.
    HTREEITEM Find(LPARAM value);
    // The item's label rectangle in screen coordinates.
    RECT LabelRect(HTREEITEM item);

private:
    HTREEITEM Next(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
    bool ReadItem(HTREEITEM item, UINT mask, TVITEMW& out, std::wstring* text);
    HTREEITEM FindBelow(HTREEITEM first, LPARAM value);

    HWND tree_;
    HANDLE process_ = nullptr;
    BYTE* remote_ = nullptr;
};

// The screen rectangle of a tab of a tab control in another process.
RECT RemoteTabRect(HWND tabs, int index);

// Reading and selecting the rows of a report list view in another process.
class RemoteListView {
public:
    explicit RemoteListView(HWND list);
    ~RemoteListView();
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    int Count() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
    std::wstring Text(int row, int column);
    LPARAM Value(int row);
    bool Select(int row);
    // The row's rectangle in screen coordinates.
    RECT RowRect(int row);

private:
    HWND list_;
    HANDLE process_ = nullptr;
    BYTE* remote_ = nullptr;
};

// The items of a pop-up menu (class #32768) of another process as it is drawn
// on the screen: one entry per item that is not a separator, in order, true
// where its text is drawn in the menu text colour (enabled), false where it
// is greyed. Menus are private to their process under Wine, so they are read
// from the screen; nothing may cover the menu, and no item may be highlighted.
std::vector<bool> MenuRowsAsDrawn(HWND menu);

// Hides the helper's window and shows it again (its "hide" and "show"),
// waiting each time until the window list's tree control shows the event:
// the window's row goes, then comes back. Once it is back, no event of the
// window's showing is still on its way to the list, so the row stays the one
// it is. False when the list did not follow within the time.
bool ListFollowsHideAndShow(HWND tree, testsupport::HelperProcess& helper, HWND window, DWORD timeoutMs);
