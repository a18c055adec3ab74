// WindowTree: the window list's tree control filled with the windows of the
// desktop under their parent windows. Incremental updates (one window created,
// destroyed, shown, hidden or retitled) find the window's item through a hash
// map, so they never scan the tree.
//
// A window's text is asked of the window only when its item is drawn (the
// items carry callback text, which the tree keeps once it has it), so a
// rebuild asks the system a few cheap facts per window and never waits on
// another process. A rebuild started with StartRebuild fills the tree in
// slices between trips through the message loop; window events that arrive
// meanwhile are applied, in order, once the tree is complete.
//
// Window events are taken from a WindowEventStage (Take) and applied in
// order when the stage lets the tree settle them (Settle), with the tree's
// redraw off, until the stage's turn ends. Removals go first; new windows wait
// for a lull in the events (at most a minute). A window whose add still waits
// when it is destroyed is never listed, and an add applied after its window
// has gone lists nothing.
// The rebuild's slices run from a message-only window of the tree's own: the
// tree control itself is not subclassed, since a subclass costs every message
// to the control a look-up of the window's properties.
// While the filter box holds text, the tree shows the listed windows that
// pass the filter with their ancestors (WindowTreeFilter.cpp). It keeps what
// it learnt of every listed window when adding it (parent, process, class,
// picture, and the text the system keeps for it, read once), so a change of
// the filter asks the system nothing; window events keep the rows up to date
// and show a new or retitled window once it passes.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "BusyThreads.h"
#include "ChunkDeadline.h"
#include "SenderTurns.h"
#include "WindowFilter.h"
#include "HandleMap.h"
#include "WString.h"
#include "WindowEvent.h"
#include "WindowEventStage.h"

class WindowImages;
class WindowInfo;

class WindowTree : public WindowEventStage::Target {
public:
    // `tree` is an empty tree control; `timerOwner` receives the flash timer
    // (kFlashTimer) and passes it to OnFlashTimer.
    WindowTree(HWND tree, HWND timerOwner, WindowImages& images);
    virtual ~WindowTree();
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    static constexpr UINT_PTR kFlashTimer = 1;
    static constexpr UINT kFlashMs = 200;
    // The longest stretch a rebuild keeps the thread from its message loop.
    static constexpr DWORD kSliceMs = 10;

    // Clears and fills the whole tree before it returns.
    virtual HTREEITEM Rebuild();
    // Clears the tree and shows the new root once the old items are gone (in
    // slices too: each deletion costs a notification); the windows are added in
    // slices of at most kSliceMs from the tree's own worker window, between
    // trips through the message loop (Rebuilding() until the tree is complete).
    HTREEITEM StartRebuild();
    bool Rebuilding() const { return building_; }

    // Queues the event for the stage to settle. Asks the system nothing, so it
    // may be called while the window's own thread waits for the caller. An add
    // still waiting for its window is dropped when the window is removed or
    // added again: a window made and destroyed within a burst is never listed.
    void Take(const WindowEvent& event) override { Queue(Change{event, Change::kApply}); }
    // Applies queued events until the deadline; true while some wait.
    bool Settle(const ChunkDeadline& deadline) override;
    // Whether queued events wait to be applied.
    bool EventsPending() const { return nextEvent_ < events_.size(); }

    // Inserts (or re-inserts) the window and its descendants. This and the
    // other changes below act at once, unless a rebuild is under way or events
    // are queued: then they are queued behind them.
    void AddWindow(HWND window, bool force, bool flashParent);
    // The tree control is deleting `item`, whose value is `value`.
    virtual void ForgetItem(HTREEITEM item, LPARAM value);
    void RemoveWindow(HWND window);
    void SelectWindow(HWND window);
    virtual HWND SelectedWindow() const;
    virtual DWORD SelectedProcess() const;

    // The item shows the window's text anew the next time it is drawn.
    void RefreshText(HWND window);
    void OnFlashTimer();
    // Handles the tree's notifications: item deletion and the text of an item being drawn.
    void OnNotify(NMHDR& header);

    HWND Control() const { return tree_; }
    HTREEITEM Root() const { return root_; }
    // The window's item; null when it is not listed.
    HTREEITEM ItemOf(HWND window) const;
    // Whether the window was met: listed (with an item, or without one while
    // the filter leaves it out) or left out as hidden.
    bool HasEntry(HWND window) const {
        return windows_.Find(Key(window)) != nullptr || rows_.Find(Key(window)) != nullptr;
    }
    HTREEITEM BoldItem() const { return bold_; }
    LPARAM ValueOf(HTREEITEM item) const;

    void ExpandAll(bool expand);
    void ExpandBelow(HTREEITEM item);

    // The filter box's text changed: the tree shows the windows that pass it,
    // with their ancestors, all expanded; an empty text shows every listed
    // window again. The selected window stays selected while it is shown.
    void SetFilter(const WString& typed);
    const WindowFilter& Filter() const { return filter_; }
    // The filter is about to be used (its box has the focus): the texts of
    // the listed windows are read from now on, in slices from the message
    // loop, so that typing finds them known.
    void PrepareFilter();
    // Reads texts not read yet until the time is up, showing the windows that
    // pass the filter with them; false once every listed window's text is read.
    bool ReadTexts(DWORD sliceMs);

protected:
    // What the tree asks the system about one window, each fact once.
    struct Facts {
        HWND window;
        HWND parent;         // null for a top-level window
        DWORD process;       // 0 once the window is gone
        WString className;   // empty once the window is gone
    };

    static uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }
    static uintptr_t ItemKey(HTREEITEM item) { return reinterpret_cast<uintptr_t>(item); }
    // Whether the window is left out as hidden (it then gets an entry without item).
    virtual bool CountsAsHidden(HWND window, HWND parent, DWORD style);
    // The item to insert a listed window under; null when it must not be inserted.
    // Without a flash it only finds or makes items: it asks the system nothing
    // beyond a new process item's executable.
    virtual HTREEITEM ParentItemFor(const Facts& facts, bool flashParent);
    // Whether a window under this parent is left out with it (the parent was
    // left out as hidden, or as a console window).
    virtual bool ParentKeepsOut(HWND parent) const;
    virtual void ClearMaps();
    // Takes out group items left without a window (the "Process" tab's).
    virtual void DropEmptyGroups() {}
    virtual void RemoveOneWindow(HWND window);
    // Whether the window and every ancestor have the visible style.
    bool ShownWithAncestors(HWND window);

    // Empty once the window is gone. Asks the window for its class atom, and
    // for the class name only the first time the operation meets the atom.
    WString ClassNameOf(HWND window);
    HTREEITEM InsertItem(HTREEITEM parent, const wchar_t* text, int image, LPARAM value);
    void DeleteItem(HTREEITEM item) { TreeView_DeleteItem(tree_, item); }
    void Flash(HTREEITEM item);
    HTREEITEM ParentOf(HTREEITEM item) const { return TreeView_GetParent(tree_, item); }

    HWND tree_;
    HWND timerOwner_;
    WindowImages& images_;
    HandleMap<HTREEITEM> windows_;
    HTREEITEM root_ = nullptr;
    HTREEITEM bold_ = nullptr;
    DWORD ownProcess_;

private:
    // What the tree keeps of a listed window, shown or left out by the filter.
    struct Row {
        // The listed window whose item this one goes under; null for the root
        // (or, in the "Process" tab, the process item).
        HWND parent;
        DWORD process;
        int image;
        // The order windows were put in: a parent always before its children.
        unsigned order;
        bool textRead;
        // The last refill that showed the row (Refill).
        unsigned shownIn;
        WString className;
        WString text;
    };
    static constexpr UINT_PTR kTextTimer = 2;

    // How often a rebuild or a run of batches shows its progress: redrawing
    // repaints every row on screen.
    static constexpr DWORD kShowProgressMs = 400;

    // `parent` is the window's parent when the caller knows it, else `kAskParent`.
    void AddOneWindow(HWND window, HWND parent, bool force, bool flashParent, const WString& knownClass = WString());
    void AddDescendants(HWND window);
    void BeginRebuild(bool inSlices);
    void StartFilling();
    bool DeleteOldItem();
    // Adds windows until the slice's time is up; false once the tree is complete.
    bool RebuildSlice(DWORD sliceMs);
    void FinishRebuild();
    // A new operation (a slice, a batch, a direct change) asks the system afresh.
    void BeginOperation() { classNames_.RemoveAll(); }

    // A queued change: a window event, or a selection of a window that may
    // not be listed yet.
    struct Change {
        WindowEvent event;
        // kDropped: an add that a later event for its window made useless.
        enum Step { kApply, kSelect, kDropped } step;
        bool WaitsForLull() const { return step == kApply && event.Adds(); }
        bool Removes() const { return step == kApply && event.Removes(); }
    };

    // The queue and the worker window of the rebuild's slices (WindowTreeEvents.cpp).
    void CreateWorker();
    static LRESULT CALLBACK WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnWork();
    void StartWorkTimer();
    void StopWorkTimer();
    void Queue(Change change);
    void Apply(const Change& change);
    void RemoveQueuedFirst(const ChunkDeadline& deadline, SenderTurns& turns);
    bool RemovalsQueued() const;
    void ClearQueue();
    void AddNow(HWND window, bool force, bool flashParent, const WString& knownClass = WString());
    void RefreshTextNow(HWND window);
    void SelectNow(HWND window);
    // Whether a change must wait behind a rebuild or queued events.
    bool MustQueue() const { return building_ || EventsPending(); }

    // The filter (WindowTreeFilter.cpp).
    // Adds a listed window while the filter is set: its row is kept, and it is
    // shown when it passes.
    void AddWhileFiltered(const Facts& facts, bool flashParent);
    Row& KeepRow(const Facts& facts, int image);
    // The window's item, put in with those of its ancestors that lack one;
    // null when it has no place (its parent is gone, or hides it).
    HTREEITEM ShowRow(HWND window, const Row& row, bool flashParent);
    bool Passes(HWND window, const Row& row);
    void ReadText(HWND window, Row& row);
    void NoteTextChanged(HWND window);
    void StartReadingTexts();
    void OnTextTimer();
    // Fills the tree from the rows: every listed window, or those that pass
    // the filter and their ancestors.
    // `wasFiltered`: the tree showed a filtered choice before.
    void Refill(bool wasFiltered);
    // Takes out the items of rows not shown by this refill; false when there were none.
    bool TakeOutUnshown(unsigned refill, bool collapseFirst);
    void ExpandShown();
    // The executable's file name, without its folder; asked once per process.
    const WString& ProcessNameOf(DWORD process);

    void SetBold(HTREEITEM item, bool bold);
    void ProvideText(NMTVDISPINFOW& request);
    void ProvideStandIn(NMTVDISPINFOW& request, HWND window, WindowInfo& info);
    bool ProvideKeptText(NMTVDISPINFOW& request, HWND window);
    void AskStandInsOnScreen();
    // The control asks for the item's text again the next time it needs it.
    void AskTextAgain(HTREEITEM item);

    WindowFilter filter_;
    // Every listed window, with an item or left out by the filter.
    HandleMap<Row> rows_;
    unsigned nextOrder_ = 0;
    unsigned refills_ = 0;
    // The window selected when the filter left it out.
    HWND leftOutSelection_ = nullptr;
    // Item deletions while refilling keep their rows.
    bool refilling_ = false;
    // Texts are read (PrepareFilter); those not read yet wait here.
    bool readTexts_ = false;
    std::vector<HWND> unread_;
    bool textTimer_ = false;
    HandleMap<WString> processNames_;
    // Whether each window met so far in this operation is shown with its ancestors.
    HandleMap<bool> shownChain_;
    // The rebuild under way: the top-level windows, then each one's descendants.
    std::vector<HWND> topLevel_;
    size_t nextTop_ = 0;
    std::vector<HWND> descendants_;
    HWND descendantsOf_ = nullptr;
    size_t nextDescendant_ = 0;
    bool building_ = false;
    bool clearing_ = false;
    DWORD lastShown_ = 0;
    UINT_PTR rebuilds_ = 0;
    // Events not applied yet start at nextEvent_.
    std::vector<Change> events_;
    size_t nextEvent_ = 0;
    // The place in events_ of each window's add not applied yet.
    HandleMap<size_t> pendingAdds_;
    // When the latest event was queued, and the oldest waiting one.
    DWORD lastQueued_ = 0;
    DWORD waitingSince_ = 0;
    // The message-only window whose timer runs the rebuild's slices.
    HWND worker_ = nullptr;
    bool workTimer_ = false;
    // Within a stage's turn the flash timer is started once, at its end.
    bool batching_ = false;
    bool flashDue_ = false;
    // Class names by class atom, for the operation under way.
    HandleMap<WString> classNames_;
    // The text handed to the tree control for the item it draws.
    WString shownText_;
    // Items whose text the system kept for their window stood in for the
    // window's own (ProvideText).
    HandleMap<bool> standIns_;
    // False once this object is gone, for a batch that answered sent messages meanwhile.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    BusyThreads busyThreads_;
    // Threads that answered, but slowly: busy elsewhere (making windows in a
    // burst, say). An answer this slow puts a thread here.
    static constexpr DWORD kSlowAnswerMs = 15;
    BusyThreads slowThreads_;
};

// "%8.8lX: %s" with the handle and class name, then the window text in quotes
// when it has one (asked of the window unless given); "Not a window" for a
// handle that is gone.
WString WindowItemText(HWND window, WindowInfo& info, const wchar_t* knownTitle = nullptr);
// The same from a class name and text already known.
WString WindowItemText(HWND window, const wchar_t* className, const wchar_t* title);
