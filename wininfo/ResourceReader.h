// A read cursor over a resource loaded from a module.
#pragma once
#include <windows.h>

class ResourceReader {
public:
    ResourceReader() = default;
    ResourceReader(const void* data, DWORD size) { Attach(data, size); }

    // Finds and loads the resource; false when it does not exist.
    bool Load(HMODULE module, const wchar_t* name, const wchar_t* type);
    void Attach(const void* data, DWORD size);

    // Fails without moving when fewer than `count` bytes remain.
    bool Read(void* buffer, DWORD count);
    // Fails (without moving) when that would pass the end.
    bool Skip(DWORD count);
    void Rewind() { current_ = start_; }
    DWORD Offset() const { return static_cast<DWORD>(current_ - start_); }
    DWORD Size() const { return size_; }
    const BYTE* Data() const { return start_; }

private:
    DWORD Remaining() const { return size_ - Offset(); }

    const BYTE* start_ = nullptr;
    const BYTE* current_ = nullptr;
    DWORD size_ = 0;
};
