/*
 * Implements the cursor: Load finds, loads and locks the resource and hands its bytes to Attach,
 * which points start and current at them; Read and Skip check the remaining count before moving.
 */
#include "ResourceReader.h"
#include <cstring>

bool ResourceReader::Load(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    // Only the pointer is kept; the bytes are not copied.
    Attach(data, SizeofResource(module, found));
    return true;
}

void ResourceReader::Attach(const void* data, DWORD size) {
    start_ = current_ = static_cast<const BYTE*>(data);
    size_ = size;
}

bool ResourceReader::Read(void* buffer, DWORD count) {
    if (count > Remaining()) return false;
    std::memcpy(buffer, current_, count);
    current_ += count;
    return true;
}

bool ResourceReader::Skip(DWORD count) {
    if (count > Remaining()) return false;
    current_ += count;
    return true;
}
