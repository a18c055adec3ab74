/*
 * Counts each occurrence and lets at most one thread per interval claim the line, handing it the
 * number of occurrences gathered since the last claim; DiagLogThrottled adds that number to the
 * line when it is more than one.
 */
#include "LogThrottle.h"
#include "DiagLog.h"

bool LogThrottle::Due(LONG& count) {
    InterlockedIncrement(&pending_);
    LONG last = lastTick_;
    DWORD now = GetTickCount();
    // The unsigned subtraction still gives the elapsed time after the tick count wraps; the first
    // call always passes because wroteOnce_ is still 0.
    if (wroteOnce_ && now - static_cast<DWORD>(last) < intervalMs_) return false;
    // One of the threads that find the line due writes it.
    if (InterlockedCompareExchange(&lastTick_, static_cast<LONG>(now), last) != last) return false;
    wroteOnce_ = 1;
    count = InterlockedExchange(&pending_, 0);
    return count > 0;
}

void DiagLogThrottled(LogThrottle& throttle, const wchar_t* line) {
    LONG count = 0;
    if (!throttle.Due(count)) return;
    if (count > 1) {
        DiagLog(L"%s (%ld times since the last line)", line, count);
    } else {
        DiagLog(L"%s", line);
    }
}
