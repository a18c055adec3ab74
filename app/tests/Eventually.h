// Waiting for the real Vistrel, driven from the test's process, to show
// something: each look at its windows is many messages to its user-interface
// thread, which must stay free for the window events it waits for, so looks
// come no sooner than 100 ms apart.
#pragma once
#include <windows.h>
#include <functional>
#include "TestSupport.h"

const DWORD kLookAtVistrelEveryMs = 100;

inline bool Eventually(const std::function<bool()>& done, DWORD timeoutMs = 10000,
                       DWORD periodMs = kLookAtVistrelEveryMs) {
    return testsupport::PumpUntil(done, timeoutMs, periodMs);
}
