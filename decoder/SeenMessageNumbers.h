// Message numbers already seen in this process, for diagnostic lines that are
// written once per number: a line for every message would put the log's
// cross-process wait into the busiest path of a hooked program.
#pragma once
#include <windows.h>

class SeenMessageNumbers {
public:
    // True only the first time a number is offered in this process.
    bool FirstTime(UINT number);

private:
    static constexpr UINT kLowNumbers = 0x10000;
    static constexpr int kHighSlots = 64;

    volatile LONG low_[kLowNumbers / 32];  // one bit per number below 0x10000
    // Numbers above, in the order first seen. Once all slots are taken, a new
    // high number is not reported: the line count stays bounded.
    volatile LONG high_[kHighSlots];
};
