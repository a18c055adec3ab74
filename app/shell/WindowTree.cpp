/*
 * Fills a tree control with the desktop's windows under their parents and keeps a handle-keyed map
 * from each window to its item. A map entry with a null item marks a window left out (hidden, or a
 * console window), and such a parent keeps its children out too. Rebuild refills everything;
 * AddWindow and RemoveWindow change one window and its descendants. The deletion notice routed to
 * OnNotify drops map entries that the tree control deletes itself. Flash bolds one parent item at
 * a time until the owner's timer ends it.
 */
#include "WindowTree.h"
#include "Settings.h"
#include "WindowImages.h"
#include "WindowInfo.h"

namespace {
// Enough buckets that the windows of a busy desktop keep their chains short.
const unsigned kWindowBuckets = 1489;
const wchar_t kConsoleClass[] = L"ConsoleWindowClass";

// GA_PARENT gives the desktop for a top-level window; mapping that to null lets ParentItemFor hang
// such a window under root_.
HWND TrueParent(HWND window) {
    HWND parent = GetAncestor(window, GA_PARENT);
    return parent == GetDesktopWindow() ? nullptr : parent;
}

// Only the window's own style bit is checked, not its parents', so CountsAsHidden walks the
// ancestors itself.
bool LacksVisibleStyle(HWND window) { return !(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Every descendant, each after its parent: adding them in this order always
// finds the parent's item already in place.
std::vector<HWND> DescendantsOf(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}
}  // namespace

// The handle is shown cast to unsigned long in eight hex digits.
WString WindowItemText(HWND window, WindowInfo& info) {
    if (!IsWindow(window)) return L"Not a window";
    WString text = WString::Formatted(L"%8.8lX: %s", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)),
                                      info.ClassName().c_str());
    WString title = info.WindowText();
    if (!title.IsEmpty()) text += WString::Formatted(L"  \"%s\"", title.c_str());
    return text;
}

WindowTree::WindowTree(HWND tree, HWND timerOwner, WindowImages& images)
    : tree_(tree), timerOwner_(timerOwner), images_(images), windows_(kWindowBuckets),
      ownProcess_(GetCurrentProcessId()) {}

WindowTree::~WindowTree() {
    // Stops a pending flash so no tick reaches the owner after the tree is gone.
    if (timerOwner_) KillTimer(timerOwner_, kFlashTimer);
}

void WindowTree::ClearMaps() { windows_.RemoveAll(); }

HTREEITEM WindowTree::Rebuild() {
    rebuilding_ = true;
    // Painting stays off during the bulk inserts; InvalidateRect below repaints once redraw is
    // back on.
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    bold_ = nullptr;
    TreeView_DeleteAllItems(tree_);
    // Deleting all items lets the notifications drop listed entries; clearing the map also drops
    // the entries without an item, which no item deletion reaches.
    ClearMaps();
    HWND desktop = GetDesktopWindow();
    WindowInfo info(desktop);
    // The root item stores the desktop handle as its value but gets no map entry.
    root_ = InsertItem(TVI_ROOT, WindowItemText(desktop, info), WindowImages::kGenericWindow,
                       reinterpret_cast<LPARAM>(desktop));
    std::vector<HWND> topLevel;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&topLevel));
    // Each top-level window brings its descendants along.
    for (HWND window : topLevel) AddWindow(window, false, false);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    // With expandAll off, only the root is opened, showing the top-level windows.
    if (Settings::Instance().expandAll) ExpandAll(true);
    else TreeView_Expand(tree_, root_, TVE_EXPAND);
    InvalidateRect(tree_, nullptr, TRUE);
    rebuilding_ = false;
    return root_;
}

void WindowTree::AddWindow(HWND window, bool force, bool flashParent) {
    AddOneWindow(window, force, flashParent);
    for (HWND descendant : DescendantsOf(window)) {
        // Within a rebuild, a descendant that already has an entry, listed or left out, is not
        // added again; outside one, each descendant is re-inserted.
        if (rebuilding_ && HasEntry(descendant)) continue;
        AddOneWindow(descendant, false, false);
    }
}

bool WindowTree::CountsAsHidden(HWND window) const {
    for (HWND ancestor = TrueParent(window); ancestor; ancestor = TrueParent(ancestor)) {
        // Any ancestor without WS_VISIBLE hides the window whatever the setting says. The window's
        // own style only counts when hidden windows are not shown.
        if (LacksVisibleStyle(ancestor)) return true;
    }
    return !Settings::Instance().showHiddenWindows && LacksVisibleStyle(window);
}

HTREEITEM WindowTree::ParentItemFor(HWND window, bool flashParent) {
    HWND parent = TrueParent(window);
    const HTREEITEM* parentEntry = parent ? windows_.Find(Key(parent)) : nullptr;
    // A top-level window, or one whose parent has no entry at all, goes under the root.
    if (!parentEntry) return root_;
    // The parent was left out (hidden or console), so the child is left out as well, and without
    // an entry.
    if (!*parentEntry) return nullptr;
    if (flashParent) Flash(*parentEntry);
    return *parentEntry;
}

void WindowTree::AddOneWindow(HWND window, bool force, bool flashParent) {
    // Nothing is added before the first Rebuild or after the root item is gone.
    if (!root_) return;
    if (!force && CountsAsHidden(window)) {
        windows_.Set(Key(window), nullptr);
        return;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The program's own windows get no entry at all.
    if (process == ownProcess_) return;
    WindowInfo info(window);
    WString className = info.ClassName();
    if (!className.IsEmpty() && !Settings::Instance().knownClasses.Contains(className))
        Settings::Instance().knownClasses.Add(className);
    // A console window is left out with everything below it: an entry without item keeps its children out too.
    if (className.EqualsNoCase(kConsoleClass)) {
        if (HTREEITEM* old = windows_.Find(Key(window)); old && *old) DeleteItem(*old);
        windows_.Set(Key(window), nullptr);
        return;
    }
    HTREEITEM parentItem = ParentItemFor(window, flashParent);
    if (!parentItem) return;
    // The tree control deletes the old item's children along with it; AddWindow's loop over the
    // descendants then inserts them again.
    if (HTREEITEM* old = windows_.Find(Key(window)); old && *old) DeleteItem(*old);
    windows_.Remove(Key(window));
    WString text = WindowItemText(window, info);
    // The window may already be gone, and then it gets the generic image.
    int image = IsWindow(window) ? images_.ForWindow(window, className) : WindowImages::kGenericWindow;
    windows_.Set(Key(window), InsertItem(parentItem, text, image, reinterpret_cast<LPARAM>(window)));
}

HTREEITEM WindowTree::InsertItem(HTREEITEM parent, const WString& text, int image, LPARAM value) {
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    // TVI_LAST keeps the order in which the windows were enumerated.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.lParam = value;
    return TreeView_InsertItem(tree_, &insert);
}

void WindowTree::ForgetItem(HTREEITEM item, LPARAM value) {
    if (item == bold_) bold_ = nullptr;
    if (item == root_) root_ = nullptr;
    HTREEITEM* entry = windows_.Find(static_cast<uintptr_t>(value));
    // The entry is dropped only while it still names this item, so a newer item for the same
    // window keeps its entry.
    if (entry && *entry == item) windows_.Remove(static_cast<uintptr_t>(value));
}

void WindowTree::OnNotify(const NMHDR& header) {
    if (header.hwndFrom != tree_ || header.code != TVN_DELETEITEMW) return;
    const NMTREEVIEWW& deleted = reinterpret_cast<const NMTREEVIEWW&>(header);
    ForgetItem(deleted.itemOld.hItem, deleted.itemOld.lParam);
}

void WindowTree::RemoveWindow(HWND window) {
    HTREEITEM* entry = windows_.Find(Key(window));
    if (!entry) return;
    HTREEITEM item = *entry;
    // The entry goes first, so the deletion notice finds nothing left to drop; an entry without an
    // item is simply removed.
    windows_.Remove(Key(window));
    if (item) DeleteItem(item);
}

HTREEITEM WindowTree::ItemOf(HWND window) const {
    const HTREEITEM* entry = windows_.Find(Key(window));
    // Null both for an unlisted window and for a window left out.
    return entry ? *entry : nullptr;
}

LPARAM WindowTree::ValueOf(HTREEITEM item) const {
    TVITEMW read = {};
    read.mask = TVIF_PARAM | TVIF_HANDLE;
    read.hItem = item;
    // Zero for a null item or a failed read; TVIF_HANDLE is needed for hItem to count.
    if (!item || !TreeView_GetItem(tree_, &read)) return 0;
    return read.lParam;
}

void WindowTree::SelectWindow(HWND window) {
    HTREEITEM item = ItemOf(window);
    if (!item) return;
    // Every ancestor is opened and scrolled to so that the item can be seen.
    for (HTREEITEM ancestor = ParentOf(item); ancestor; ancestor = ParentOf(ancestor)) {
        TreeView_Expand(tree_, ancestor, TVE_EXPAND);
        TreeView_EnsureVisible(tree_, ancestor);
    }
    TreeView_SelectItem(tree_, item);
    TreeView_EnsureVisible(tree_, item);
    InvalidateRect(tree_, nullptr, TRUE);
}

HWND WindowTree::SelectedWindow() const {
    HTREEITEM selected = TreeView_GetSelection(tree_);
    // Selecting the root gives the desktop handle, its stored value.
    return selected ? reinterpret_cast<HWND>(ValueOf(selected)) : nullptr;
}

DWORD WindowTree::SelectedProcess() const {
    DWORD process = 0;
    // Zero when nothing is selected.
    if (HWND window = SelectedWindow()) GetWindowThreadProcessId(window, &process);
    return process;
}

void WindowTree::RefreshText(HWND window) {
    HTREEITEM item = ItemOf(window);
    if (!item) return;
    WindowInfo info(window);
    WString text = WindowItemText(window, info);
    TVITEMW change = {};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = const_cast<wchar_t*>(text.c_str());
    // Only the text changes; the image stays as it was inserted.
    TreeView_SetItem(tree_, &change);
}

void WindowTree::SetBold(HTREEITEM item, bool bold) {
    TVITEMW change = {};
    change.mask = TVIF_STATE | TVIF_HANDLE;
    change.hItem = item;
    change.state = bold ? TVIS_BOLD : 0;
    // The state mask limits the change to the bold bit and leaves the other state bits as they
    // are.
    change.stateMask = TVIS_BOLD;
    TreeView_SetItem(tree_, &change);
}

void WindowTree::Flash(HTREEITEM item) {
    // Only one item is bold at a time, so the earlier one loses its bold and its timer.
    if (bold_ && bold_ != item) {
        SetBold(bold_, false);
        if (timerOwner_) KillTimer(timerOwner_, kFlashTimer);
    }
    SetBold(item, true);
    RECT rect;
    if (TreeView_GetItemRect(tree_, item, &rect, FALSE)) InvalidateRect(tree_, &rect, TRUE);
    bold_ = item;
    // Restarts the timer, so the item stays bold for kFlashMs (200 ms) after the latest flash.
    if (timerOwner_) SetTimer(timerOwner_, kFlashTimer, kFlashMs, nullptr);
}

void WindowTree::OnFlashTimer() {
    if (bold_) SetBold(bold_, false);
    bold_ = nullptr;
    // The timer is killed on its first tick, so each flash fires only once.
    if (timerOwner_) KillTimer(timerOwner_, kFlashTimer);
}

namespace {
void ExpandRecursively(HWND tree, HTREEITEM item, UINT action) {
    // Children are handled before their parent, so each subtree is expanded or collapsed from the
    // bottom up.
    for (HTREEITEM child = TreeView_GetChild(tree, item); child; child = TreeView_GetNextSibling(tree, child))
        ExpandRecursively(tree, child, action);
    TreeView_Expand(tree, item, action);
}
}  // namespace

void WindowTree::ExpandAll(bool expand) {
    if (root_) ExpandRecursively(tree_, root_, expand ? TVE_EXPAND : TVE_COLLAPSE);
}

void WindowTree::ExpandBelow(HTREEITEM item) {
    if (item) ExpandRecursively(tree_, item, TVE_EXPAND);
}
