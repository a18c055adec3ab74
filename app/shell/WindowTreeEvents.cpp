// The window tree's queue of window events and the work it does from the
// message loop: the slices of a rebuild and the batches of queued events.
#include "ChunkDeadline.h"
#include "DiagLog.h"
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
    if (ApplyQueued(kSliceMs)) StartWorkTimer();
    else StopWorkTimer();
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
    events_.push_back(event);
    if (building_ || wakePosted_ || workTimer_ || !worker_) return;
    wakePosted_ = PostMessageW(worker_, kWakeMessage, 0, 0) != FALSE;
}

// Events are applied with the tree's drawing on: turning it back on after a
// batch can make the control measure every row of an expanded branch, asking
// each window for its text, which cost the user's thread a quarter of a
// second per batch during a burst of a thousand new windows.
bool WindowTree::ApplyQueued(DWORD sliceMs) {
    if (building_ || !tree_ || !EventsPending()) return false;
    const ChunkDeadline deadline(sliceMs);
    BeginOperation();
    batching_ = true;
    while (EventsPending()) {
        // A copy: applying an event may wait on another window, and events
        // that arrive meanwhile join the queue.
        Event event = events_[nextEvent_++];
        Apply(event);
        if (deadline.Passed()) break;
    }
    batching_ = false;
    bool more = EventsPending();
    if (!more) {
        events_.clear();
        nextEvent_ = 0;
    }
    if (flashDue_ && timerOwner_) SetTimer(timerOwner_, kFlashTimer, kFlashMs, nullptr);
    flashDue_ = false;
    return more;
}

void WindowTree::Apply(const Event& event) {
    switch (event.kind) {
    case Event::kAdd: AddNow(event.window, event.force, event.flashParent, event.className); break;
    case Event::kRemove: RemoveOneWindow(event.window); break;
    case Event::kText: RefreshTextNow(event.window); break;
    case Event::kSelect: SelectNow(event.window); break;
    }
}
