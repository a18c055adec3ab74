// WindowFacts: what a window's messages are decoded with that cannot change
// while the window lives (its class name and the decoder of that class),
// looked up once per window instead of once per message.
//
// An entry is keyed by the handle and the class atom, which the system hands
// out without a round trip for a window of this process: a handle reused by a
// window of another class misses the entry instead of taking its facts.
#pragma once
#include <windows.h>
#include <unordered_map>
#include "WString.h"

class MessageTypeDecoder;

struct WindowFact {
    WString className;
    MessageTypeDecoder* decoder = nullptr;  // null: the generic decoder only
};

class WindowFacts {
public:
    // More windows than this at once empties the table first; it refills as
    // messages come.
    static constexpr size_t kMostWindows = 4096;

    WindowFacts() = default;
    WindowFacts(const WindowFacts&) = delete;
    WindowFacts& operator=(const WindowFacts&) = delete;

    bool Find(HWND window, ATOM classAtom, WindowFact& fact);
    void Remember(HWND window, ATOM classAtom, const WindowFact& fact);
    void Forget(HWND window);
    // After the class registry changed.
    void Clear();

private:
    struct Entry {
        ATOM classAtom;
        WindowFact fact;
    };
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::unordered_map<HWND, Entry> entries_;
};

// The class atom of a window; 0 when the handle is not a window.
ATOM ClassAtomOf(HWND window);
