/*
 * Groups listed windows under one tree item per process. processes_ maps each process id to its
 * item, and the item is created on first need with the executable's path and icon as its label. A
 * window goes under its parent's item when the parent is listed, otherwise under its process item.
 * The map is kept in step with the tree when items are forgotten, when the last window under a
 * process is removed, and when empty groups are dropped.
 */
#include "ProcessWindowTree.h"
#include <vector>
#include "Settings.h"
#include "WindowImages.h"
#include "WindowInfo.h"

namespace {
const int kPathCharacters = 520;
}

void ProcessWindowTree::ClearMaps() {
    WindowTree::ClearMaps();
    processes_.RemoveAll();
}

// Only the window's own style counts here: its parent may be left out while it is listed.
bool ProcessWindowTree::CountsAsHidden(HWND, HWND, DWORD style) {
    return !Settings::Instance().showHiddenWindows && !(style & WS_VISIBLE);
}

HTREEITEM ProcessWindowTree::ProcessItem(DWORD process) const {
    const HTREEITEM* entry = processes_.Find(process);
    return entry ? *entry : nullptr;
}

HTREEITEM ProcessWindowTree::FindOrAddProcessItem(DWORD process) {
    if (HTREEITEM item = ProcessItem(process)) return item;
    wchar_t path[kPathCharacters] = L"";
    // If no path is written, the label falls back to the id, such as "Process 1234", and the
    // generic picture is used.
    ProcessImagePath(process, path, kPathCharacters);
    // A process whose executable cannot be told is still one group.
    WString text = path[0] ? WString(path) : WString::Formatted(L"Process %lu", static_cast<unsigned long>(process));
    int image = path[0] ? images_.ForExecutable(text) : WindowImages::kGenericWindow;
    // The item's value is the process id, which SelectedProcess and the removal paths read back.
    HTREEITEM item = InsertItem(root_, text.c_str(), image, static_cast<LPARAM>(process));
    processes_.Set(process, item);
    return item;
}

HTREEITEM ProcessWindowTree::ParentItemFor(const Facts& facts, bool flashParent) {
    HTREEITEM processItem = FindOrAddProcessItem(facts.process);
    // A parent that is not listed has no item, so the window falls back to its process item.
    HTREEITEM parentItem = facts.parent ? ItemOf(facts.parent) : nullptr;
    if (flashParent) Flash(processItem);
    return parentItem ? parentItem : processItem;
}

void ProcessWindowTree::ForgetItem(HTREEITEM item, LPARAM value) {
    WindowTree::ForgetItem(item, value);
    HTREEITEM* entry = processes_.Find(static_cast<uintptr_t>(value));
    // The entry is dropped only when it still maps to this very item. A window item whose value
    // happens to equal a process id therefore leaves the group mapped.
    if (entry && *entry == item) processes_.Remove(static_cast<uintptr_t>(value));
}

// A process item goes with the last window listed under it.
void ProcessWindowTree::RemoveOneWindow(HWND window) {
    HTREEITEM item = ItemOf(window);
    // The parent is read before the base removal, because afterwards the window's item is gone.
    HTREEITEM parent = item ? ParentOf(item) : nullptr;
    WindowTree::RemoveOneWindow(window);
    // The process item is kept while any child remains, or when the parent is not a process item
    // at all.
    if (!IsProcessItem(parent) || TreeView_GetChild(tree_, parent)) return;
    processes_.Remove(static_cast<uintptr_t>(ValueOf(parent)));
    DeleteItem(parent);
}

HWND ProcessWindowTree::SelectedWindow() const {
    HTREEITEM selected = TreeView_GetSelection(tree_);
    // The root and process items stand for no window, so nothing is reported for them.
    if (!selected || selected == root_ || IsProcessItem(selected)) return nullptr;
    return reinterpret_cast<HWND>(ValueOf(selected));
}

DWORD ProcessWindowTree::SelectedProcess() const {
    HTREEITEM selected = TreeView_GetSelection(tree_);
    if (IsProcessItem(selected)) return static_cast<DWORD>(ValueOf(selected));
    return WindowTree::SelectedProcess();
}

void ProcessWindowTree::DropEmptyGroups() {
    std::vector<HTREEITEM> empty;
    // Empty items are collected first and deleted afterwards, so the map is not changed while it
    // is being walked.
    processes_.ForEach([&](uintptr_t, HTREEITEM& item) {
        if (!TreeView_GetChild(tree_, item)) empty.push_back(item);
    });
    for (HTREEITEM item : empty) DeleteItem(item);
}
