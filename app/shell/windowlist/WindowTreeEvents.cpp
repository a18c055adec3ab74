// The window tree's queue of window events and the work it does from the
// message loop: the slices of a rebuild and the batches of queued events.
#include "ChunkDeadline.h"
#include "DiagLog.h"
#include "SenderTurns.h"
#include "WindowTree.h"

namespace {
const wchar_t kWorkerClass[] = L"Vistrel-treework";
// Posted when events arrive and no work is under way: the first batch follows
// at the next trip through the message loop.
const UINT kWakeMessage = WM_APP + 1;
// The next slice or batch. A timer comes after input, posted messages and
// painting, so each one waits for what the user did meanwhile; being due
// again before a slice ends, it costs no idle time.
const UINT_PTR kWorkTimer = 1;
const UINT kWorkTimerMs = 10;
// The longest a batch spends taking rows out before the other events.
const double kRemovalsMs = 50;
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
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WorkerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWorkerClass;
    RegisterClassW(&wc);  // fails harmlessly once registered
    worker_ = CreateWindowExW(0, kWorkerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (worker_) SetWindowLongPtrW(worker_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    else DiagLog(L"The window list cannot work from the message loop (error %lu)", GetLastError());
}

LRESULT CALLBACK WindowTree::WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tree = reinterpret_cast<WindowTree*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (tree && message == kWakeMessage) {
        tree->OnWork(false);
        return 0;
    }
    if (tree && message == WM_TIMER && wParam == kWorkTimer) {
        tree->OnWork(true);
        return 0;
    }
    if (tree && message == WM_TIMER && wParam == kTextTimer) {
        tree->OnTextTimer();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowTree::OnWork(bool timer) {
    if (!timer) wakePosted_ = false;
    // The control may be gone before its owner lets go of this object.
    if (!tree_ || !IsWindow(tree_)) {
        tree_ = nullptr;
        building_ = false;
        StopWorkTimer();
        return;
    }
    if (building_) {
        if (!RebuildSlice(kSliceMs)) FinishRebuild();
        return;
    }
    if (ApplyQueued(kBatchMs)) StartWorkTimer();
    else StopWorkTimer();
}

void WindowTree::ApplyBatch() {
    if (ApplyQueued(kBatchMs)) StartWorkTimer();
}

void WindowTree::StartWorkTimer() {
    if (workTimer_ || !worker_) return;
    workTimer_ = SetTimer(worker_, kWorkTimer, kWorkTimerMs, nullptr) != 0;
}

void WindowTree::StopWorkTimer() {
    if (workTimer_) KillTimer(worker_, kWorkTimer);
    workTimer_ = false;
}

void WindowTree::Queue(const Event& event) {
    // Only windows made or destroyed keep a lull from coming: a program that
    // changes its title many times a second must not hold new rows back.
    if (event.kind == Event::kAdd || event.kind == Event::kRemove) lastQueued_ = GetTickCount();
    if (!EventsPending()) waitingSince_ = GetTickCount();
    Event queued = event;
    if (event.kind == Event::kAdd || event.kind == Event::kRemove) {
        if (size_t* pending = pendingAdds_.Find(Key(event.window))) {
            Event& earlier = events_[*pending];
            // Put in again: the later add does it, flashing the parent if either asked to.
            if (event.kind == Event::kAdd) queued.flashParent = queued.flashParent || earlier.flashParent;
            earlier.kind = Event::kDropped;
            pendingAdds_.Remove(Key(event.window));
        }
        if (event.kind == Event::kAdd) pendingAdds_.Set(Key(event.window), events_.size());
    }
    events_.push_back(std::move(queued));
    if (building_ || wakePosted_ || workTimer_ || !worker_) return;
    wakePosted_ = PostMessageW(worker_, kWakeMessage, 0, 0) != FALSE;
}

// Events are applied with the tree's drawing off: with it on, every row put
// in or taken out makes the control go over all its rows, which cost over
// ten milliseconds an event with a thousand rows listed. Turning it on again
// after the batch measures the new rows, whose texts then stand in for the
// window's own (ProvideText), so the batch waits on no other program.
bool WindowTree::ApplyQueued(DWORD sliceMs) {
    if (building_ || !tree_ || !EventsPending()) return false;
    const bool lull = GetTickCount() - lastQueued_ >= kLullMs || GetTickCount() - waitingSince_ >= kMostWaitMs;
    // New windows waiting for a lull, and nothing else to do: the drawing is left alone.
    if (!lull && events_[nextEvent_].kind == Event::kAdd && !RemovalsQueued()) return true;
    const ChunkDeadline deadline(sliceMs);
    BeginOperation();
    batching_ = true;
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    SenderTurns turns;
    // A sent message answered meanwhile may end this tree (its bar closes).
    std::shared_ptr<bool> alive = alive_;
    RemoveQueuedFirst(ChunkDeadline(kRemovalsMs), turns);
    if (!*alive) return false;
    while (EventsPending() && (lull || events_[nextEvent_].kind != Event::kAdd)) {
        // A copy: applying an event may wait on another window, and events
        // that arrive meanwhile join the queue.
        Event event = events_[nextEvent_++];
        Apply(event);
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

// The rows of destroyed or hidden windows go first, with a budget of their
// own: a row of a window that is gone is what a user must not be shown, and
// an add that waits meanwhile costs nothing if its window goes too (it is
// dropped).
// Events of different windows may change places: an add asks the system
// afresh when it is applied (a window gone by then, or under a parent hidden
// by then, gets no row), and the events of one window keep their order, an
// add waiting before a removal having been dropped when the removal came.
void WindowTree::RemoveQueuedFirst(const ChunkDeadline& deadline, SenderTurns& turns) {
    std::shared_ptr<bool> alive = alive_;
    for (size_t index = nextEvent_; index < events_.size() && !deadline.Passed(); ++index) {
        if (events_[index].kind != Event::kRemove) continue;
        events_[index].kind = Event::kDropped;
        RemoveOneWindow(events_[index].window);
        turns.Give();
        if (!*alive) return;
    }
}

bool WindowTree::RemovalsQueued() const {
    for (size_t index = nextEvent_; index < events_.size(); ++index)
        if (events_[index].kind == Event::kRemove) return true;
    return false;
}

void WindowTree::ClearQueue() {
    events_.clear();
    nextEvent_ = 0;
    pendingAdds_.RemoveAll();
}

void WindowTree::Apply(const Event& event) {
    switch (event.kind) {
    case Event::kAdd:
        pendingAdds_.Remove(Key(event.window));
        // A window gone by now gets no row; its destroyed event is on its way.
        if (IsWindow(event.window)) AddNow(event.window, event.force, event.flashParent, event.className);
        break;
    case Event::kDropped: break;
    case Event::kRemove: RemoveOneWindow(event.window); break;
    case Event::kText: RefreshTextNow(event.window); break;
    case Event::kSelect: SelectNow(event.window); break;
    }
}
