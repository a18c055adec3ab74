// The window tree's filter: the rows it keeps of every listed window, and the
// tree filled from them with the windows that pass the filter box's text.
#include <algorithm>
#include "Settings.h"
#include "WindowImages.h"
#include "WindowInfo.h"
#include "WindowTree.h"

namespace {
const UINT kTextTimerMs = 10;
const int kPathCharacters = 520;
// Taking out more rows than this where they can be seen costs more than
// collapsing the root and measuring the rows in view again.
const size_t kFewRows = 200;
}  // namespace

WindowTree::Row& WindowTree::KeepRow(const Facts& facts, int image) {
    Row row{};
    row.parent = facts.parent && rows_.Find(Key(facts.parent)) ? facts.parent : nullptr;
    row.process = facts.process;
    row.image = image;
    row.order = nextOrder_++;
    row.className = facts.className;
    Row& kept = rows_.Set(Key(facts.window), std::move(row));
    if (readTexts_) {
        // A rebuild asks nothing beyond its few facts: the texts follow it.
        if (building_) unread_.push_back(facts.window);
        else ReadText(facts.window, kept);
    }
    return kept;
}

void WindowTree::AddWhileFiltered(const Facts& facts, bool flashParent) {
    if (facts.parent && ParentKeepsOut(facts.parent)) return;
    if (HTREEITEM* old = windows_.Find(Key(facts.window)); old && *old) DeleteItem(*old);
    int image = facts.className.IsEmpty() ? WindowImages::kGenericWindow : images_.ForWindow(facts.window, facts.className);
    Row& row = KeepRow(facts, image);
    // A filtered rebuild fills the tree from the rows once they are all kept.
    if (!building_ && Passes(facts.window, row)) ShowRow(facts.window, row, flashParent);
}

HTREEITEM WindowTree::ShowRow(HWND window, const Row& row, bool flashParent) {
    if (HTREEITEM item = ItemOf(window)) return item;
    if (row.parent) {
        const Row* parentRow = rows_.Find(Key(row.parent));
        // The parent's row went with its item: this window went with it (destroyed or hidden).
        if (!parentRow || !ShowRow(row.parent, *parentRow, false)) {
            rows_.Remove(Key(window));
            return nullptr;
        }
    }
    Facts facts{window, row.parent, row.process, row.className};
    HTREEITEM parentItem = ParentItemFor(facts, flashParent);
    if (!parentItem) return nullptr;
    HTREEITEM item = InsertItem(parentItem, LPSTR_TEXTCALLBACKW, row.image, reinterpret_cast<LPARAM>(window));
    windows_.Set(Key(window), item);
    // The selected window that the filter left out shows again (its text was read, or changed).
    // Only while nothing else was selected since.
    if (window == leftOutSelection_ && !refilling_ && !TreeView_GetSelection(tree_)) {
        leftOutSelection_ = nullptr;
        TreeView_SelectItem(tree_, item);
    }
    return item;
}

bool WindowTree::Passes(HWND window, const Row& row) {
    return filter_.Passes({window, row.className.c_str(), row.text.c_str(), ProcessNameOf(row.process).c_str()});
}

const WString& WindowTree::ProcessNameOf(DWORD process) {
    if (const WString* known = processNames_.Find(process)) return *known;
    wchar_t path[kPathCharacters] = L"";
    ProcessImagePath(process, path, kPathCharacters);
    const wchar_t* slash = wcsrchr(path, L'\\');
    return processNames_.Set(process, WString(slash ? slash + 1 : path));
}

// The text the system keeps for the window: asking the window itself could
// wait on a busy program, once per listed window.
void WindowTree::ReadText(HWND window, Row& row) {
    wchar_t text[256] = L"";
    InternalGetWindowText(window, text, 256);
    row.text = text;
    row.textRead = true;
}

// A window whose new text passes the filter is shown at once.
void WindowTree::NoteTextChanged(HWND window) {
    Row* row = rows_.Find(Key(window));
    if (!row) return;
    if (!readTexts_) {
        row->textRead = false;
        return;
    }
    ReadText(window, *row);
    if (filter_.Active() && !building_ && !ItemOf(window) && Passes(window, *row)) ShowRow(window, *row, false);
}

void WindowTree::PrepareFilter() {
    if (readTexts_) return;
    readTexts_ = true;
    rows_.ForEach([this](uintptr_t key, Row& row) {
        if (!row.textRead) unread_.push_back(reinterpret_cast<HWND>(key));
    });
    StartReadingTexts();
}

void WindowTree::StartReadingTexts() {
    if (textTimer_ || unread_.empty() || !worker_) return;
    textTimer_ = SetTimer(worker_, kTextTimer, kTextTimerMs, nullptr) != 0;
}

void WindowTree::OnTextTimer() {
    // A rebuild reads the texts once it is complete.
    if (building_) return;
    if (tree_ && IsWindow(tree_) && ReadTexts(kSliceMs)) return;
    KillTimer(worker_, kTextTimer);
    textTimer_ = false;
}

bool WindowTree::ReadTexts(DWORD sliceMs) {
    const ChunkDeadline deadline(sliceMs);
    bool drawingOff = false;
    while (!unread_.empty() && !deadline.Passed()) {
        HWND window = unread_.back();
        unread_.pop_back();
        Row* row = rows_.Find(Key(window));
        if (!row || row->textRead) continue;
        ReadText(window, *row);
        if (!filter_.Active() || building_ || ItemOf(window) || !Passes(window, *row)) continue;
        if (!drawingOff) SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
        drawingOff = true;
        ShowRow(window, *row, false);
    }
    if (drawingOff) {
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(tree_, nullptr, FALSE);
    }
    return !unread_.empty();
}

void WindowTree::SetFilter(const WString& typed) {
    WindowFilter next;
    next.Set(typed);
    if (next.Text() == filter_.Text()) return;
    const bool wasFiltered = filter_.Active();
    filter_ = next;
    if (filter_.Active()) PrepareFilter();
    Refill(wasFiltered);
}

// The rows that show are marked first, each passing row with its ancestors.
// Narrowing (every row to show already has its item) only takes out the items
// of rows that no longer show; otherwise the tree is filled afresh, in the
// order the windows were listed, so that siblings keep their places.
//
// Under Wine every item put in or taken out where it can be seen costs time
// in proportion to the rows in view, so for more than a few changes the root
// is collapsed meanwhile and expanded once at the end, the rows in view
// measured once. Their texts then come from the rows (ProvideKeptText).
void WindowTree::Refill(bool wasFiltered) {
    // Before the first rebuild there is nothing to fill from.
    if (building_ || !tree_ || !root_) return;
    const unsigned refill = ++refills_;
    std::vector<std::pair<unsigned, HWND>> shown;
    shown.reserve(rows_.GetCount());
    bool narrowing = true;
    rows_.ForEach([&](uintptr_t key, Row& row) {
        if (!Passes(reinterpret_cast<HWND>(key), row)) return;
        HWND window = reinterpret_cast<HWND>(key);
        for (Row* at = &row; at && at->shownIn != refill; at = at->parent ? rows_.Find(Key(at->parent)) : nullptr) {
            at->shownIn = refill;
            shown.push_back({at->order, window});
            if (!ItemOf(window)) narrowing = false;
            window = at->parent;
        }
    });

    // A selected window that the filter left out is selected again once it shows.
    HWND selected = SelectedWindow();
    if (!selected) selected = leftOutSelection_;
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    const bool wasBatching = batching_;
    batching_ = true;
    refilling_ = true;
    // Unfiltered rows are collapsed: the first filter expands them.
    bool collapsed = narrowing && (!wasFiltered || !filter_.Active());
    if (narrowing) {
        collapsed = TakeOutUnshown(refill, collapsed) || collapsed;
    } else {
        collapsed = true;
        TreeView_DeleteAllItems(tree_);
        root_ = InsertItem(TVI_ROOT, LPSTR_TEXTCALLBACKW, WindowImages::kGenericWindow,
                           reinterpret_cast<LPARAM>(GetDesktopWindow()));
        std::sort(shown.begin(), shown.end());
        for (const auto& entry : shown)
            if (const Row* row = rows_.Find(Key(entry.second))) ShowRow(entry.second, *row, false);
    }
    refilling_ = false;
    if (collapsed && filter_.Active()) ExpandShown();
    TreeView_Expand(tree_, root_, TVE_EXPAND);
    if (!filter_.Active() && Settings::Instance().expandAll) ExpandAll(true);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    batching_ = wasBatching;
    leftOutSelection_ = selected && !ItemOf(selected) ? selected : nullptr;
    if (selected && ItemOf(selected)) {
        SelectNow(selected);
    } else {
        // Not whichever row the control chose when the selected one went.
        TreeView_SelectItem(tree_, nullptr);
        TreeView_EnsureVisible(tree_, root_);
    }
    InvalidateRect(tree_, nullptr, TRUE);
}

// An item goes with the branch below it, so only the topmost of the rows that
// no longer show is taken out.
bool WindowTree::TakeOutUnshown(unsigned refill, bool collapseFirst) {
    std::vector<HTREEITEM> unshown;
    rows_.ForEach([&](uintptr_t key, Row& row) {
        if (row.shownIn == refill) return;
        const Row* parent = row.parent ? rows_.Find(Key(row.parent)) : nullptr;
        if (parent && parent->shownIn != refill) return;
        if (HTREEITEM item = ItemOf(reinterpret_cast<HWND>(key))) unshown.push_back(item);
    });
    const bool collapse = collapseFirst || unshown.size() > kFewRows;
    if (collapse) TreeView_Expand(tree_, root_, TVE_COLLAPSE);
    for (HTREEITEM item : unshown) DeleteItem(item);
    DropEmptyGroups();
    return collapse;
}

// Every shown item with children is marked expanded while the root is
// collapsed: nothing below the root is in view, so this costs no layout.
void WindowTree::ExpandShown() {
    std::vector<HTREEITEM> parents;
    rows_.ForEach([&](uintptr_t key, Row&) {
        HTREEITEM item = ItemOf(reinterpret_cast<HWND>(key));
        if (item && TreeView_GetChild(tree_, item)) parents.push_back(item);
    });
    for (HTREEITEM parent = TreeView_GetChild(tree_, root_); parent; parent = TreeView_GetNextSibling(tree_, parent))
        if (TreeView_GetChild(tree_, parent)) parents.push_back(parent);
    for (HTREEITEM item : parents) {
        TVITEMW change = {};
        change.mask = TVIF_STATE | TVIF_HANDLE;
        change.hItem = item;
        change.state = change.stateMask = TVIS_EXPANDED;
        TreeView_SetItem(tree_, &change);
    }
}
