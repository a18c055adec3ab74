// A diagnostic line that can come with every message of a busy program (a
// watcher that does not answer, packets nobody waits for): written at most
// once per interval, saying how often it happened since the last line, so
// that a storm costs one line a second instead of one wait on the log per
// message.
#pragma once
#include <windows.h>

class LogThrottle {
public:
    explicit constexpr LogThrottle(DWORD intervalMs = 1000) : intervalMs_(intervalMs) {}

    // Counts one occurrence; true when a line is due, `count` then tells how
    // many occurrences it stands for.
    bool Due(LONG& count);

private:
    const DWORD intervalMs_;
    volatile LONG pending_ = 0;
    volatile LONG lastTick_ = 0;
    volatile LONG wroteOnce_ = 0;
};

// Writes `line` when the throttle says so, with " (N times since the last
// line)" after it when it stands for more than one.
void DiagLogThrottled(LogThrottle& throttle, const wchar_t* line);
