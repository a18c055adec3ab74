// The window tree's queue of window events, which its stage settles, and the
// slices of a rebuild, which run from the message loop.
#include "ChunkDeadline.h"
#include "DiagLog.h"
#include "MessageWorker.h"
#include "SenderTurns.h"
#include "WindowTree.h"

namespace {
const wchar_t kWorkerClass[] = L"Vistrel-treework";
// The next slice of a rebuild. A timer comes after input, posted messages and
// painting, so each one waits for what the user did meanwhile; being due
// again before a slice ends, it costs no idle time.
const UINT_PTR kWorkTimer = 1;
const UINT kWorkTimerMs = 10;
// New windows are put in once no window has been made or destroyed for this
// long, or once the events have waited this long: during a burst of windows made and destroyed
// again most of them are gone before their turn, and are never listed. Under
// Wine every row put in or taken out costs time in proportion to the rows
// listed, so a list that grew by the burst's windows could not keep up with
// their removal. A program that makes windows without pause for longer gets
// them listed every minute.
const DWORD kLullMs = 100;
const DWORD kMostWaitMs = 60000;
}  // namespace

void WindowTree::CreateWorker() {
    worker_ = CreateMessageWorker(kWorkerClass, WorkerProc, this);
    if (!worker_) DiagLog(L"The window list cannot work from the message loop (error %lu)", GetLastError());
}

LRESULT CALLBACK WindowTree::WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tree = MessageWorkerOwner<WindowTree>(hwnd);
    if (tree && message == WM_TIMER && wParam == kWorkTimer) {
        tree->OnWork();
        return 0;
    }
    if (tree && message == WM_TIMER && wParam == kTextTimer) {
        tree->OnTextTimer();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowTree::OnWork() {
    // The control may be gone before its owner lets go of this object.
    if (!tree_ || !IsWindow(tree_)) {
        tree_ = nullptr;
        building_ = false;
        StopWorkTimer();
        return;
    }
    if (!building_) StopWorkTimer();
    else if (!RebuildSlice(kSliceMs)) FinishRebuild();
}

void WindowTree::StartWorkTimer() {
    if (workTimer_ || !worker_) return;
    workTimer_ = SetTimer(worker_, kWorkTimer, kWorkTimerMs, nullptr) != 0;
}

void WindowTree::StopWorkTimer() {
    if (workTimer_) KillTimer(worker_, kWorkTimer);
    workTimer_ = false;
}

void WindowTree::Queue(Change change) {
    const WindowEvent& event = change.event;
    // Only windows made or destroyed keep a lull from coming: a program that
    // changes its title many times a second must not hold new rows back.
    if (change.WaitsForLull() || change.Removes()) lastQueued_ = GetTickCount();
    if (!EventsPending()) waitingSince_ = GetTickCount();
    if (change.WaitsForLull() || change.Removes()) {
        if (size_t* pending = pendingAdds_.Find(Key(event.window))) {
            Change& earlier = events_[*pending];
            // Put in again: the later add does it, flashing the parent if
            // either asked to (a created event does), with the class name
            // the created event brought.
            if (change.WaitsForLull() && earlier.event.kind == WindowEvent::kCreated) {
                if (change.event.className.IsEmpty()) change.event.className = earlier.event.className;
                change.event.kind = WindowEvent::kCreated;
            }
            earlier.step = Change::kDropped;
            pendingAdds_.Remove(Key(event.window));
        }
        if (change.WaitsForLull()) pendingAdds_.Set(Key(event.window), events_.size());
    }
    events_.push_back(std::move(change));
    if (!building_) WakeStage();
}

// Events are applied with the tree's drawing off: with it on, every row put
// in or taken out makes the control go over all its rows, which cost over
// ten milliseconds an event with a thousand rows listed. Turning it on again
// after the batch measures the new rows, whose texts then stand in for the
// window's own (ProvideText), so the batch waits on no other program.
// During a rebuild the events wait, and the stage need not come back for
// them: the rebuild wakes it when it is done.
bool WindowTree::Settle(const ChunkDeadline& deadline) {
    if (building_ || !tree_ || !EventsPending()) return false;
    const bool lull = GetTickCount() - lastQueued_ >= kLullMs || GetTickCount() - waitingSince_ >= kMostWaitMs;
    // New windows waiting for a lull, and nothing else to do: the drawing is left alone.
    if (!lull && events_[nextEvent_].WaitsForLull() && !RemovalsQueued()) return true;
    BeginOperation();
    batching_ = true;
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    SenderTurns turns;
    // A sent message answered meanwhile may end this tree (its bar closes).
    std::shared_ptr<bool> alive = alive_;
    RemoveQueuedFirst(deadline, turns);
    if (!*alive) return false;
    while (EventsPending() && (lull || !events_[nextEvent_].WaitsForLull())) {
        // A copy: applying an event may wait on another window, and events
        // that arrive meanwhile join the queue.
        Change change = events_[nextEvent_++];
        Apply(change);
        if (deadline.Passed()) break;
        turns.Give();
        if (!*alive) return false;
        if (!IsWindow(tree_)) {
            batching_ = false;
            return false;
        }
    }
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, FALSE);
    batching_ = false;
    bool more = EventsPending();
    if (!more) ClearQueue();
    if (flashDue_ && timerOwner_) SetTimer(timerOwner_, kFlashTimer, kFlashMs, nullptr);
    flashDue_ = false;
    return more;
}

// The rows of destroyed or hidden windows go first: a row of a window that is
// gone is what a user must not be shown, and an add that waits meanwhile
// costs nothing if its window goes too (it is dropped).
// Events of different windows may change places: an add asks the system
// afresh when it is applied (a window gone by then, or under a parent hidden
// by then, gets no row), and the events of one window keep their order, an
// add waiting before a removal having been dropped when the removal came.
void WindowTree::RemoveQueuedFirst(const ChunkDeadline& deadline, SenderTurns& turns) {
    std::shared_ptr<bool> alive = alive_;
    for (size_t index = nextEvent_; index < events_.size() && !deadline.Passed(); ++index) {
        if (!events_[index].Removes()) continue;
        events_[index].step = Change::kDropped;
        RemoveOneWindow(events_[index].event.window);
        turns.Give();
        if (!*alive) return;
    }
}

bool WindowTree::RemovalsQueued() const {
    for (size_t index = nextEvent_; index < events_.size(); ++index)
        if (events_[index].Removes()) return true;
    return false;
}

void WindowTree::ClearQueue() {
    events_.clear();
    nextEvent_ = 0;
    pendingAdds_.RemoveAll();
}

void WindowTree::Apply(const Change& change) {
    const WindowEvent& event = change.event;
    HWND window = event.window;
    if (change.step == Change::kDropped) return;
    if (change.step == Change::kSelect) {
        SelectNow(window);
        return;
    }
    switch (event.kind) {
    case WindowEvent::kCreated:
    case WindowEvent::kShown:
        pendingAdds_.Remove(Key(window));
        // A window gone by now gets no row; its destroyed event is on its way.
        if (IsWindow(window)) AddNow(window, true, event.kind == WindowEvent::kCreated, event.className);
        break;
    case WindowEvent::kDestroyed:
    case WindowEvent::kHidden: RemoveOneWindow(window); break;
    case WindowEvent::kTextChanged: RefreshTextNow(window); break;
    case WindowEvent::kCreating: break;
    }
}
