// WindowEventStage: where the watcher's window events are applied on the
// user-interface thread, in turns of at most kTurnMs. A turn first hands each
// event that arrived, in order, to every target (the window list, the window
// log, the frame's class watches), then lets the targets settle the work they
// put off (the window list's rows) with what is left of the turn. Events left
// over get the next turn at once, from a message posted to the stage's own
// message-only window; put-off work gets it from a timer of that window,
// which comes after input, posted messages and painting.
#pragma once
#include <windows.h>
#include <deque>
#include <memory>
#include <vector>
#include "ChunkDeadline.h"
#include "WindowEvent.h"

class WindowEventStage {
public:
    // What applies window events. Take is called once per event, in order;
    // Settle is called at the end of each turn, until the deadline.
    class Target {
    public:
        virtual ~Target() = default;
        virtual void Take(const WindowEvent& event) = 0;
        // Work put off by Take; true while some is left.
        virtual bool Settle(const ChunkDeadline& deadline) = 0;
        // The stage that asks this target (null while none does).
        virtual void UseStage(WindowEventStage* stage) { stage_ = stage; }
        WindowEventStage* Stage() const { return stage_; }

    protected:
        // Work put off outside a turn (a change asked for directly, a rebuild
        // that ended with changes waiting): the stage settles it soon.
        void WakeStage() {
            if (stage_) stage_->Wake();
        }

    private:
        WindowEventStage* stage_ = nullptr;
    };

    // The longest turn; events that arrived get at most kTakeMs of it, the
    // targets' put-off work the rest.
    static constexpr double kTurnMs = 50;
    static constexpr double kTakeMs = 25;

    WindowEventStage();
    ~WindowEventStage();
    WindowEventStage(const WindowEventStage&) = delete;
    WindowEventStage& operator=(const WindowEventStage&) = delete;

    // Targets are asked in the order they were added; each stays until removed.
    void AddTarget(Target& target);
    void RemoveTarget(Target& target);
    // Appends the events and runs a turn now.
    void Pass(std::vector<WindowEvent> events);
    // A target has put-off work outside a turn: a turn follows soon.
    void Wake();
    // Whether events wait for a turn, or put-off work for a turn's end.
    bool Busy() const { return !arrived_.empty() || timer_; }

private:
    static LRESULT CALLBACK WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Turn();

    std::vector<Target*> targets_;
    std::deque<WindowEvent> arrived_;
    HWND worker_ = nullptr;
    bool timer_ = false;
    bool arrivedPosted_ = false;
    bool turning_ = false;
    // False once this object is gone, for a turn that answered sent messages meanwhile.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
