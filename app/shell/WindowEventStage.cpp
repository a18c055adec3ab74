#include "WindowEventStage.h"
#include <algorithm>
#include <utility>
#include "DiagLog.h"
#include "MessageWorker.h"
#include "SenderTurns.h"

namespace {
const wchar_t kWorkerClass[] = L"Vistrel-eventstage";
// The next turn. A timer comes after input, posted messages and painting, so
// each turn waits for what the user did meanwhile; being due again before a
// turn ends, it costs no idle time.
const UINT_PTR kTurnTimer = 1;
const UINT kTurnTimerMs = 10;
// Events that arrived and wait for their turn: posted, so that they go on
// at once, as the watcher's notice of them did, ahead of the painting that a
// turn's changes ask for.
const UINT kArrivedMessage = WM_APP + 1;
}  // namespace

WindowEventStage::WindowEventStage() {
    worker_ = CreateMessageWorker(kWorkerClass, WorkerProc, this);
    if (!worker_) DiagLog(L"Window events cannot be applied from the message loop (error %lu)", GetLastError());
}

WindowEventStage::~WindowEventStage() {
    *alive_ = false;
    for (Target* target : targets_) target->UseStage(nullptr);
    if (worker_) DestroyWindow(worker_);
}

void WindowEventStage::AddTarget(Target& target) {
    targets_.push_back(&target);
    target.UseStage(this);
}

void WindowEventStage::RemoveTarget(Target& target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), &target), targets_.end());
    target.UseStage(nullptr);
}

void WindowEventStage::Pass(std::vector<WindowEvent> events) {
    for (WindowEvent& event : events) arrived_.push_back(std::move(event));
    // A sent message answered during a turn may bring more; they wait for the next.
    if (!turning_) Turn();
    else Wake();
}

// During a turn its own end decides whether another follows.
void WindowEventStage::Wake() {
    if (timer_ || turning_ || !worker_) return;
    timer_ = SetTimer(worker_, kTurnTimer, kTurnTimerMs, nullptr) != 0;
}

LRESULT CALLBACK WindowEventStage::WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* stage = MessageWorkerOwner<WindowEventStage>(hwnd);
    if (stage && message == kArrivedMessage) stage->arrivedPosted_ = false;
    if (stage && (message == kArrivedMessage || (message == WM_TIMER && wParam == kTurnTimer))) {
        if (!stage->turning_) stage->Turn();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Other programs' sent messages are answered between events, so that a
// hooked program waiting on this thread is not held up by a whole turn. A
// sent message may end this stage (the frame closes), so nothing here keeps
// a pointer into the queue across a turn of theirs.
void WindowEventStage::Turn() {
    const ChunkDeadline turn(kTurnMs);
    const ChunkDeadline taking(kTakeMs);
    std::shared_ptr<bool> alive = alive_;
    turning_ = true;
    SenderTurns turns;
    while (!arrived_.empty() && !taking.Passed()) {
        WindowEvent event = std::move(arrived_.front());
        arrived_.pop_front();
        for (size_t index = 0; index < targets_.size(); ++index) targets_[index]->Take(event);
        turns.Give();
        if (!*alive) return;
    }
    bool more = !arrived_.empty();
    for (size_t index = 0; index < targets_.size(); ++index) {
        if (targets_[index]->Settle(turn)) more = true;
        if (!*alive) return;
    }
    turning_ = false;
    if (!arrived_.empty() && !arrivedPosted_)
        arrivedPosted_ = PostMessageW(worker_, kArrivedMessage, 0, 0) != FALSE;
    if (more) {
        Wake();
    } else if (timer_) {
        KillTimer(worker_, kTurnTimer);
        timer_ = false;
    }
}
