/*
 * Writes and reads the shared class-watch table under a generation count. Publish makes the count
 * odd, copies the names, sets count and magic, then makes it even again. Lookup accepts a scan
 * only if the count was even before it and unchanged after it, trying at most four times.
 * TableName builds the mapping name from the watcher's process, window and key.
 */
#include "ClassWatchTable.h"
#include <cwchar>

namespace classwatch {

void TableName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units) {
    _snwprintf(name, units, L"Local\\Vistrel-class-watches-%lu-%08x-%016I64x",
               static_cast<unsigned long>(watcherProcess), watcherWindow, static_cast<unsigned long long>(key));
    // _snwprintf leaves no terminator when the text fills the buffer, so the last unit is zeroed;
    // units must be at least 1.
    name[units - 1] = 0;
}

void Publish(Table& table, const wchar_t* const* names, size_t count) {
    if (count > kMostClasses) count = kMostClasses;
    InterlockedIncrement(&table.generation);  // odd: changing
    for (size_t i = 0; i < count; ++i) {
        // A null name is stored as empty, and longer names are cut to 255 units and terminated.
        wcsncpy(table.names[i], names[i] ? names[i] : L"", kNameUnits - 1);
        table.names[i][kNameUnits - 1] = 0;
    }
    table.count = static_cast<uint32_t>(count);
    table.magic = kMagic;
    InterlockedIncrement(&table.generation);  // even: steady
}

namespace {
// Compares within the slot only, whatever the slot holds.
bool SameName(const wchar_t (&slot)[kNameUnits], const wchar_t* className) {
    // The length check stops a class name longer than 255 units from matching a slot that holds
    // its cut prefix.
    return _wcsnicmp(slot, className, kNameUnits - 1) == 0 && wcslen(className) < kNameUnits;
}
}  // namespace

Answer Lookup(const Table& table, const wchar_t* className) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        LONG before = table.generation;
        // An odd count means a Publish is under way, so this attempt is used up without reading.
        if (before & 1) continue;
        MemoryBarrier();
        if (table.magic != kMagic) return Answer::Unsure;
        uint32_t count = table.count < kMostClasses ? table.count : kMostClasses;
        bool listed = false;
        for (uint32_t i = 0; i < count && !listed; ++i) listed = SameName(table.names[i], className);
        MemoryBarrier();
        // The barriers keep the scan between the two generation reads; if the count changed, the
        // result is thrown away and the lookup retries.
        if (table.generation == before) return listed ? Answer::Listed : Answer::NotListed;
    }
    return Answer::Unsure;
}

}  // namespace classwatch
