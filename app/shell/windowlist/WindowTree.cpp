#include "WindowTree.h"
#include "ChunkDeadline.h"
#include "Settings.h"
#include "WindowImages.h"
#include "WindowInfo.h"

namespace {
// Enough buckets that the windows of a busy desktop keep their chains short.
const unsigned kWindowBuckets = 1489;
const wchar_t kConsoleClass[] = L"ConsoleWindowClass";
// The number of rebuilds the tree control has completed, for whoever watches
// from outside (a spy tool, a test) when the list is whole again.
const wchar_t kRebuildsProperty[] = L"Vistrel-rebuilds";
// The parent of a window that the caller has not asked for yet.
const HWND kAskParent = reinterpret_cast<HWND>(~static_cast<uintptr_t>(0));

HWND TrueParent(HWND window) {
    HWND parent = GetAncestor(window, GA_PARENT);
    return parent == GetDesktopWindow() ? nullptr : parent;
}

bool HasVisibleStyle(DWORD style) { return (style & WS_VISIBLE) != 0; }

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

WString WindowItemText(HWND window, WindowInfo& info, const wchar_t* knownTitle) {
    if (!IsWindow(window)) return L"Not a window";
    WString title = knownTitle ? WString(knownTitle) : info.WindowText();
    return WindowItemText(window, info.ClassName().c_str(), title.c_str());
}

WString WindowItemText(HWND window, const wchar_t* className, const wchar_t* title) {
    WString text = WString::Formatted(L"%8.8lX: %s", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)),
                                      className);
    if (title[0]) text += WString::Formatted(L"  \"%s\"", title);
    return text;
}

WindowTree::WindowTree(HWND tree, HWND timerOwner, WindowImages& images)
    : tree_(tree), timerOwner_(timerOwner), images_(images), windows_(kWindowBuckets),
      ownProcess_(GetCurrentProcessId()), rows_(kWindowBuckets), shownChain_(kWindowBuckets),
      pendingAdds_(kWindowBuckets), standIns_(kWindowBuckets) {
    CreateWorker();
}

WindowTree::~WindowTree() {
    *alive_ = false;
    if (timerOwner_) KillTimer(timerOwner_, kFlashTimer);
    if (worker_) DestroyWindow(worker_);
    if (tree_ && IsWindow(tree_)) RemovePropW(tree_, kRebuildsProperty);
}

void WindowTree::ClearMaps() {
    windows_.RemoveAll();
    rows_.RemoveAll();
    unread_.clear();
    processNames_.RemoveAll();
}

bool WindowTree::ParentKeepsOut(HWND parent) const {
    const HTREEITEM* entry = windows_.Find(Key(parent));
    return entry && !*entry;
}

HTREEITEM WindowTree::Rebuild() {
    BeginRebuild(false);
    while (RebuildSlice(INFINITE)) {
    }
    FinishRebuild();
    return root_;
}

HTREEITEM WindowTree::StartRebuild() {
    BeginRebuild(true);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    lastShown_ = GetTickCount();
    StartWorkTimer();
    return root_;
}

// Deleting thousands of items costs a notification each, so a rebuild in
// slices deletes the old items in slices too before it enumerates.
void WindowTree::BeginRebuild(bool inSlices) {
    building_ = true;
    // Events from before this enumeration are part of what it finds.
    ClearQueue();
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    bold_ = nullptr;
    clearing_ = true;
    if (!inSlices) {
        TreeView_DeleteAllItems(tree_);
        StartFilling();
    }
}

void WindowTree::StartFilling() {
    clearing_ = false;
    ClearMaps();
    shownChain_.RemoveAll();
    HWND desktop = GetDesktopWindow();
    root_ = InsertItem(TVI_ROOT, LPSTR_TEXTCALLBACKW, WindowImages::kGenericWindow, reinterpret_cast<LPARAM>(desktop));
    topLevel_.clear();
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&topLevel_));
    nextTop_ = 0;
    descendants_.clear();
    nextDescendant_ = 0;
}

// One item of the old tree (with the items below it); false once none is left.
bool WindowTree::DeleteOldItem() {
    HTREEITEM first = TreeView_GetRoot(tree_);
    if (!first) return false;
    HTREEITEM child = TreeView_GetChild(tree_, first);
    DeleteItem(child ? child : first);
    return true;
}

// Each top-level window, then its descendants; every window is met once.
bool WindowTree::RebuildSlice(DWORD sliceMs) {
    const ChunkDeadline deadline(sliceMs);
    bool more = true;
    BeginOperation();
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    for (;;) {
        if (clearing_) {
            if (!DeleteOldItem()) StartFilling();
        } else if (nextDescendant_ < descendants_.size()) {
            HWND descendant = descendants_[nextDescendant_++];
            // A window moved under another parent meanwhile may be listed twice.
            if (!HasEntry(descendant)) AddOneWindow(descendant, kAskParent, false, false);
        } else if (nextTop_ < topLevel_.size()) {
            HWND top = topLevel_[nextTop_++];
            if (!HasEntry(top)) AddOneWindow(top, nullptr, false, false);
            descendants_ = DescendantsOf(top);
            nextDescendant_ = 0;
        } else {
            more = false;
            break;
        }
        if (deadline.Passed()) break;
    }
    if (root_ && !(TreeView_GetItemState(tree_, root_, TVIS_EXPANDED) & TVIS_EXPANDED))
        TreeView_Expand(tree_, root_, TVE_EXPAND);
    // Redrawing repaints every row on screen, so the tree shows its progress
    // a few times a second rather than after every slice.
    if (!more || GetTickCount() - lastShown_ >= kShowProgressMs) {
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        lastShown_ = GetTickCount();
    }
    return more;
}

void WindowTree::FinishRebuild() {
    StopWorkTimer();
    if (Settings::Instance().expandAll) {
        SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
        ExpandAll(true);
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    }
    InvalidateRect(tree_, nullptr, TRUE);
    building_ = false;
    // Filtered, the rebuild only kept the rows; the tree is filled from them.
    if (filter_.Active()) Refill(true);
    if (readTexts_) StartReadingTexts();
    SetPropW(tree_, kRebuildsProperty, reinterpret_cast<HANDLE>(++rebuilds_));
    shownChain_.RemoveAll();
    std::vector<HWND>().swap(topLevel_);
    std::vector<HWND>().swap(descendants_);
    // The events that arrived meanwhile follow, as the stage settles them.
    if (EventsPending()) WakeStage();
}

void WindowTree::AddWindow(HWND window, bool force, bool flashParent) {
    if (MustQueue()) {
        // Queued as the event that puts the window in the same way.
        Take(flashParent ? WindowEvent::Created(window, WString()) : WindowEvent::Shown(window));
        return;
    }
    BeginOperation();
    AddNow(window, force, flashParent);
}

// Putting a window in again (a shown event does) deletes its old item with
// the branch below it; a selection in that branch follows its window to the
// new item instead of staying wherever the control moved it.
void WindowTree::AddNow(HWND window, bool force, bool flashParent, const WString& knownClass) {
    HWND selected = SelectedWindow();
    AddOneWindow(window, kAskParent, force, flashParent, knownClass);
    AddDescendants(window);
    shownChain_.RemoveAll();
    HTREEITEM item = selected ? ItemOf(selected) : nullptr;
    if (item && TreeView_GetSelection(tree_) != item) TreeView_SelectItem(tree_, item);
}

void WindowTree::AddDescendants(HWND window) {
    for (HWND descendant : DescendantsOf(window)) {
        if (building_ && HasEntry(descendant)) continue;
        AddOneWindow(descendant, kAskParent, false, false);
    }
}

bool WindowTree::ShownWithAncestors(HWND window) {
    if (const bool* known = shownChain_.Find(Key(window))) return *known;
    HWND parent = TrueParent(window);
    bool shown = HasVisibleStyle(GetWindowLongW(window, GWL_STYLE)) && (!parent || ShownWithAncestors(parent));
    shownChain_.Set(Key(window), shown);
    return shown;
}

// A window is hidden here when any ancestor lacks the visible style, or when
// hidden windows are not shown and it lacks it itself.
bool WindowTree::CountsAsHidden(HWND window, HWND parent, DWORD style) {
    bool ancestorsShown = !parent || ShownWithAncestors(parent);
    shownChain_.Set(Key(window), ancestorsShown && HasVisibleStyle(style));
    return !ancestorsShown || (!Settings::Instance().showHiddenWindows && !HasVisibleStyle(style));
}

HTREEITEM WindowTree::ParentItemFor(const Facts& facts, bool flashParent) {
    const HTREEITEM* parentEntry = facts.parent ? windows_.Find(Key(facts.parent)) : nullptr;
    if (!parentEntry) return root_;
    if (!*parentEntry) return nullptr;
    if (flashParent) Flash(*parentEntry);
    return *parentEntry;
}

void WindowTree::AddOneWindow(HWND window, HWND parent, bool force, bool flashParent, const WString& knownClass) {
    if (!root_) return;
    if (!force) {
        if (parent == kAskParent) parent = TrueParent(window);
        if (CountsAsHidden(window, parent, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)))) {
            windows_.Set(Key(window), nullptr);
            return;
        }
    }
    Facts facts{window, parent, 0, WString()};
    GetWindowThreadProcessId(window, &facts.process);
    if (facts.process == ownProcess_) return;
    facts.className = knownClass.IsEmpty() ? ClassNameOf(window) : knownClass;
    if (!facts.className.IsEmpty() && !Settings::Instance().knownClasses.Contains(facts.className))
        Settings::Instance().knownClasses.Add(facts.className);
    // A console window is left out with everything below it: an entry without item keeps its children out too.
    if (facts.className.EqualsNoCase(kConsoleClass)) {
        if (HTREEITEM* old = windows_.Find(Key(window)); old && *old) DeleteItem(*old);
        rows_.Remove(Key(window));
        windows_.Set(Key(window), nullptr);
        return;
    }
    if (facts.parent == kAskParent) facts.parent = TrueParent(window);
    if (filter_.Active()) {
        AddWhileFiltered(facts, flashParent);
        return;
    }
    HTREEITEM parentItem = ParentItemFor(facts, flashParent);
    if (!parentItem) return;
    if (HTREEITEM* old = windows_.Find(Key(window)); old && *old) DeleteItem(*old);
    // A window gone since it was enumerated shows "Not a window" with the generic picture.
    int image = facts.className.IsEmpty() ? WindowImages::kGenericWindow : images_.ForWindow(window, facts.className);
    windows_.Set(Key(window), InsertItem(parentItem, LPSTR_TEXTCALLBACKW, image, reinterpret_cast<LPARAM>(window)));
    KeepRow(facts, image);
}

HTREEITEM WindowTree::InsertItem(HTREEITEM parent, const wchar_t* text, int image, LPARAM value) {
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.lParam = value;
    // Filtered, a row shown later is in view at once (a refill expands its rows at its end).
    if (filter_.Active() && !refilling_) {
        insert.item.mask |= TVIF_STATE;
        insert.item.state = insert.item.stateMask = TVIS_EXPANDED;
    }
    return TreeView_InsertItem(tree_, &insert);
}

void WindowTree::ForgetItem(HTREEITEM item, LPARAM value) {
    standIns_.Remove(ItemKey(item));
    if (item == bold_) bold_ = nullptr;
    if (item == root_) root_ = nullptr;
    HTREEITEM* entry = windows_.Find(static_cast<uintptr_t>(value));
    if (!entry || *entry != item) return;
    windows_.Remove(static_cast<uintptr_t>(value));
    // A refill takes the items out, not the windows.
    if (!refilling_) rows_.Remove(static_cast<uintptr_t>(value));
}

void WindowTree::OnNotify(NMHDR& header) {
    if (header.hwndFrom != tree_) return;
    if (header.code == TVN_DELETEITEMW) {
        const NMTREEVIEWW& deleted = reinterpret_cast<const NMTREEVIEWW&>(header);
        ForgetItem(deleted.itemOld.hItem, deleted.itemOld.lParam);
    } else if (header.code == TVN_GETDISPINFOW) {
        ProvideText(reinterpret_cast<NMTVDISPINFOW&>(header));
    } else if (header.code == NM_CUSTOMDRAW &&
               reinterpret_cast<const NMCUSTOMDRAW&>(header).dwDrawStage == CDDS_PREPAINT) {
        AskStandInsOnScreen();
    }
}

// The control is about to draw its rows: those on screen whose text stood in
// get theirs from the window as they are drawn.
void WindowTree::AskStandInsOnScreen() {
    if (!standIns_.GetCount()) return;
    UINT rows = TreeView_GetVisibleCount(tree_) + 1;
    for (HTREEITEM item = TreeView_GetFirstVisible(tree_); item && rows; item = TreeView_GetNextVisible(tree_, item), --rows)
        if (standIns_.Remove(ItemKey(item))) AskTextAgain(item);
}

void WindowTree::AskTextAgain(HTREEITEM item) {
    standIns_.Remove(ItemKey(item));
    TVITEMW change = {};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = LPSTR_TEXTCALLBACKW;
    TreeView_SetItem(tree_, &change);
}

// The only moment a window is asked for its text: its item is about to be
// drawn (or read). The tree keeps the text until RefreshText. A window whose
// thread did not answer lately is not asked: its row says so for now, and is
// asked when drawn after the thread's rest.
//
// After a batch of window events the control measures the new rows, asking
// for their texts. The windows are not asked then: a program making windows
// in a burst answers between two of them, so each question waited for its
// next window, tens of milliseconds per event. The text the system keeps for
// the window stands in, kept by the control like any other, until the row is
// about to be drawn (AskStandInsOnScreen). A thread that answered slowly is
// busy the same way: its windows' rows get stand-ins until its rest is over,
// so that drawing a screen of them does not wait on it row after row.
void WindowTree::ProvideText(NMTVDISPINFOW& request) {
    if (!(request.item.mask & TVIF_TEXT)) return;
    HWND window = reinterpret_cast<HWND>(request.item.lParam);
    if (batching_ && ProvideKeptText(request, window)) return;
    WindowInfo info(window);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (batching_ || (thread && slowThreads_.IsBusy(thread))) {
        ProvideStandIn(request, window, info);
    } else if (thread && busyThreads_.IsBusy(thread)) {
        shownText_ = WindowItemText(window, info, kWindowDidNotRespondText);
    } else {
        const ChunkDeadline slow(kSlowAnswerMs);
        shownText_ = WindowItemText(window, info);
        if (shownText_.Find(kWindowDidNotRespondText) < 0) busyThreads_.NoteAnswered(thread);
        else busyThreads_.NoteTimedOut(thread);
        if (slow.Passed()) slowThreads_.NoteTimedOut(thread);
        request.item.mask |= TVIF_DI_SETITEM;
    }
    request.item.pszText = const_cast<wchar_t*>(shownText_.c_str());
}

// What the tree kept of the window stands in, asking the system nothing:
// measuring thousands of rows after a filter change asks for every one.
bool WindowTree::ProvideKeptText(NMTVDISPINFOW& request, HWND window) {
    const Row* row = rows_.Find(Key(window));
    if (!row || !row->textRead) return false;
    shownText_ = WindowItemText(window, row->className.c_str(), row->text.c_str());
    request.item.pszText = const_cast<wchar_t*>(shownText_.c_str());
    request.item.mask |= TVIF_DI_SETITEM;
    standIns_.Set(ItemKey(request.item.hItem), true);
    return true;
}

// The text the system keeps for the window, without asking the window.
void WindowTree::ProvideStandIn(NMTVDISPINFOW& request, HWND window, WindowInfo& info) {
    wchar_t kept[256] = L"";
    InternalGetWindowText(window, kept, 256);
    shownText_ = WindowItemText(window, info, kept);
    request.item.mask |= TVIF_DI_SETITEM;
    standIns_.Set(ItemKey(request.item.hItem), true);
}

// A class atom names one class while the class exists; within one operation
// the name of an atom is asked once.
WString WindowTree::ClassNameOf(HWND window) {
    ATOM atom = static_cast<ATOM>(GetClassWord(window, GCW_ATOM));
    if (const WString* known = atom ? classNames_.Find(atom) : nullptr) return *known;
    wchar_t name[1024];
    int length = GetClassNameW(window, name, 1024);
    WString className = length > 0 ? WString(name, length) : WString();
    if (atom && length > 0) classNames_.Set(atom, className);
    return className;
}

void WindowTree::RemoveWindow(HWND window) {
    if (MustQueue()) {
        Take(WindowEvent::Hidden(window));
        return;
    }
    RemoveOneWindow(window);
}

void WindowTree::RemoveOneWindow(HWND window) {
    rows_.Remove(Key(window));
    HTREEITEM* entry = windows_.Find(Key(window));
    if (!entry) return;
    HTREEITEM item = *entry;
    windows_.Remove(Key(window));
    if (item) DeleteItem(item);
}

HTREEITEM WindowTree::ItemOf(HWND window) const {
    const HTREEITEM* entry = windows_.Find(Key(window));
    return entry ? *entry : nullptr;
}

LPARAM WindowTree::ValueOf(HTREEITEM item) const {
    TVITEMW read = {};
    read.mask = TVIF_PARAM | TVIF_HANDLE;
    read.hItem = item;
    if (!item || !TreeView_GetItem(tree_, &read)) return 0;
    return read.lParam;
}

void WindowTree::SelectWindow(HWND window) {
    if (building_ ? !ItemOf(window) : EventsPending()) {
        Queue(Change{WindowEvent::Shown(window), Change::kSelect});
        return;
    }
    SelectNow(window);
}

void WindowTree::SelectNow(HWND window) {
    HTREEITEM item = ItemOf(window);
    if (!item) return;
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
    return selected ? reinterpret_cast<HWND>(ValueOf(selected)) : nullptr;
}

DWORD WindowTree::SelectedProcess() const {
    DWORD process = 0;
    if (HWND window = SelectedWindow()) GetWindowThreadProcessId(window, &process);
    return process;
}

void WindowTree::RefreshText(HWND window) {
    if (MustQueue()) {
        Take(WindowEvent::TextChanged(window));
        return;
    }
    RefreshTextNow(window);
}

void WindowTree::RefreshTextNow(HWND window) {
    NoteTextChanged(window);
    HTREEITEM item = ItemOf(window);
    if (!item) return;
    // A changed text comes from the window's own thread, which is running again.
    busyThreads_.NoteAnswered(GetWindowThreadProcessId(window, nullptr));
    AskTextAgain(item);
    RECT rect;
    if (TreeView_GetItemRect(tree_, item, &rect, FALSE)) InvalidateRect(tree_, &rect, TRUE);
}

void WindowTree::SetBold(HTREEITEM item, bool bold) {
    TVITEMW change = {};
    change.mask = TVIF_STATE | TVIF_HANDLE;
    change.hItem = item;
    change.state = bold ? TVIS_BOLD : 0;
    change.stateMask = TVIS_BOLD;
    TreeView_SetItem(tree_, &change);
}

void WindowTree::Flash(HTREEITEM item) {
    // Setting the timer again restarts its 200 ms; the item already bold needs nothing else.
    if (bold_ != item) {
        if (bold_) SetBold(bold_, false);
        SetBold(item, true);
        RECT rect;
        if (TreeView_GetItemRect(tree_, item, &rect, FALSE)) InvalidateRect(tree_, &rect, TRUE);
        bold_ = item;
    }
    // A batch starts the timer once, at its end.
    if (batching_) flashDue_ = true;
    else if (timerOwner_) SetTimer(timerOwner_, kFlashTimer, kFlashMs, nullptr);
}

void WindowTree::OnFlashTimer() {
    if (bold_) SetBold(bold_, false);
    bold_ = nullptr;
    if (timerOwner_) KillTimer(timerOwner_, kFlashTimer);
}

namespace {
void ExpandRecursively(HWND tree, HTREEITEM item, UINT action) {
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
