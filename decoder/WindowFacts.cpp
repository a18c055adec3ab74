/*
 * Caches per-window facts in a hash map guarded by a slim reader/writer lock: Find takes it shared
 * and every change takes it exclusive. A zero class atom is never stored or matched.
 */
#include "WindowFacts.h"

bool WindowFacts::Find(HWND window, ATOM classAtom, WindowFact& fact) {
    if (!classAtom) return false;
    AcquireSRWLockShared(&lock_);
    auto found = entries_.find(window);
    // An entry whose atom differs belongs to an earlier window with the same handle, so it counts
    // as a miss.
    bool hit = found != entries_.end() && found->second.classAtom == classAtom;
    if (hit) fact = found->second.fact;
    ReleaseSRWLockShared(&lock_);
    return hit;
}

void WindowFacts::Remember(HWND window, ATOM classAtom, const WindowFact& fact) {
    if (!classAtom) return;
    AcquireSRWLockExclusive(&lock_);
    try {
        // Reaching the cap drops every entry at once rather than choosing one to evict.
        if (entries_.size() >= kMostWindows) entries_.clear();
        entries_[window] = Entry{classAtom, fact};
    } catch (...) {
        // Out of memory: the facts are looked up again next time.
    }
    ReleaseSRWLockExclusive(&lock_);
}

void WindowFacts::Forget(HWND window) {
    AcquireSRWLockExclusive(&lock_);
    entries_.erase(window);
    ReleaseSRWLockExclusive(&lock_);
}

void WindowFacts::Clear() {
    AcquireSRWLockExclusive(&lock_);
    entries_.clear();
    ReleaseSRWLockExclusive(&lock_);
}

// GetClassWord gives 0 for a handle that is not a window, and Find and Remember then refuse that
// window.
ATOM ClassAtomOf(HWND window) { return static_cast<ATOM>(GetClassWord(window, GCW_ATOM)); }
