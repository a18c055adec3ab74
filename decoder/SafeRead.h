// Reading memory that a message parameter points to. A buggy program may send
// any value as a pointer; decoding runs inside that program, so a bad pointer
// must be reported as unreadable, never dereferenced. Every read through a
// message parameter goes through these functions.
#pragma once
#include <windows.h>
#include <cstddef>
#include "WString.h"

// Copies size bytes from address into buffer; false (buffer unspecified) when
// any of them cannot be read.
bool SafeRead(ULONG_PTR address, void* buffer, size_t size);

template <typename T>
bool SafeReadValue(ULONG_PTR address, T& value) {
    return SafeRead(address, &value, sizeof value);
}

// A terminated string at address, at most maxUnits long (cut there when no
// terminator comes first). False when address is null or its first unit cannot
// be read; a string whose tail becomes unreadable is cut where it does.
bool SafeReadWideString(ULONG_PTR address, WString& text, int maxUnits = 32768);
bool SafeReadAnsiString(ULONG_PTR address, WString& text, int maxUnits = 32768);
