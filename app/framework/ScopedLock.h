// Holds anything with Lock and Unlock for the length of a scope.
#pragma once

template <class Lockable>
class ScopedLock {
public:
    explicit ScopedLock(Lockable& lockable) : lockable_(lockable) { lockable_.Lock(); }
    ~ScopedLock() { lockable_.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Lockable& lockable_;
};
