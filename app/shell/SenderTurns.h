// SenderTurns: a long stretch of work on the user-interface thread (a slice
// of window events, a batch of the window list) answers the messages that
// other threads and programs have sent to its windows every couple of
// milliseconds, instead of only between stretches. A spy tool or a screen
// reader walking the window list sends one message per item and waits for
// each answer: it would otherwise get one answer per stretch.
//
// Only sent messages are taken (PM_QS_SENDMESSAGE): posted messages, input
// and painting still wait for the message loop. A sent message may change
// what the stretch works on, so callers keep no pointer into their own
// containers across a turn.
#pragma once
#include <windows.h>
#include "ChunkDeadline.h"

class SenderTurns {
public:
    static constexpr double kEveryMs = 2.0;
    void Give() {
        if (!next_.Passed()) return;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        next_ = ChunkDeadline(kEveryMs);
    }

private:
    ChunkDeadline next_{kEveryMs};
};
