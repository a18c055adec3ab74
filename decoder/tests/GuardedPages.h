// Memory whose end is followed by an unreadable page, to prove that a reader
// stays inside what it was given.
#pragma once
#include <windows.h>
#include <cstring>

// Two pages: the first readable, the second not.
class GuardedPages {
public:
    GuardedPages() {
        base_ = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_ + 4096, 4096, PAGE_NOACCESS, &old);
    }
    ~GuardedPages() { VirtualFree(base_, 0, MEM_RELEASE); }
    // Address of `units` wide characters that end exactly at the unreadable page.
    wchar_t* TailOfFirstPage(size_t units) { return reinterpret_cast<wchar_t*>(base_ + 4096) - units; }
    BYTE* Base() const { return base_; }
    // Copies bytes so that they end exactly at the unreadable page.
    const BYTE* PlaceAtEnd(const void* bytes, size_t count) {
        BYTE* at = base_ + 4096 - count;
        memcpy(at, bytes, count);
        return at;
    }

private:
    BYTE* base_;
};
