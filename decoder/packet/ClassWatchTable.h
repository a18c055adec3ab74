// The class names the watcher has an enabled class watch for, in shared memory
// that every hooked process can read: a window being created anywhere else is
// not worth a question to the watcher, so only a listed class makes the hook
// library ask.
//
// The watcher writes, hooked processes read. A generation count, odd while the
// watcher writes, lets a reader see that it read a table in the middle of a
// change; a reader that cannot get a steady table asks, as it would without
// one. Fixed-width fields only: 32-bit and 64-bit readers share the layout.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

namespace classwatch {

constexpr uint32_t kMagic = 0x31574356;  // "VCW1"
constexpr uint32_t kMostClasses = 256;
constexpr uint32_t kNameUnits = 256;  // a class name has at most 255 characters

#pragma pack(push, 1)
struct Table {
    uint32_t magic;
    volatile LONG generation;
    uint32_t count;
    uint32_t reserved;
    wchar_t names[kMostClasses][kNameUnits];
};
#pragma pack(pop)
static_assert(offsetof(Table, names) == 16 && sizeof(Table) == 16 + 2 * kMostClasses * kNameUnits,
              "class watch table layout");

// The mapping's name, made by watcher window `watcherWindow` of process
// `watcherProcess` with its key (WatcherKey.h).
void TableName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units);

// Replaces the names (the first kMostClasses; longer names are cut).
void Publish(Table& table, const wchar_t* const* names, size_t count);

enum class Answer { Listed, NotListed, Unsure };
// Whether className is listed, compared without case; Unsure when the table
// kept changing or is not a table.
Answer Lookup(const Table& table, const wchar_t* className);

}  // namespace classwatch
