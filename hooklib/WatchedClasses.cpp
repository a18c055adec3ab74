/*
 * One process-wide WatchedClasses decides whether a new window's creation is put to the watcher.
 * ShouldAsk enters the followed watcher's shared section, handing it Reopen to map that watcher's
 * class table read-only, then looks the window's class up in the mapped table.
 */
#include "WatchedClasses.h"

namespace {
WatchedClasses g_classWatches;
}  // namespace

WatchedClasses& ClassWatches() { return g_classWatches; }

// Under the exclusive lock; a watcher without a table is remembered too.
void WatchedClasses::Reopen(HWND watcher, DWORD watcherProcess, uint64_t key) {
    view_.Close();
    // A zero key leaves the view closed, so ShouldAsk finds no table and answers true.
    if (!key) return;
    wchar_t name[96];
    classwatch::TableName(watcherProcess, static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcher)), key, name, 96);
    view_.Open(name, sizeof(classwatch::Table), NamedView::Access::Read);
}

bool WatchedClasses::ShouldAsk(HWND window) {
    watcher_.EnterShared([this](HWND watcher, DWORD process, uint64_t key) { Reopen(watcher, process, key); });
    bool ask = true;
    wchar_t className[classwatch::kNameUnits];
    const auto* table = static_cast<const classwatch::Table*>(view_.View());
    if (table && GetClassNameW(window, className, classwatch::kNameUnits) > 0)
        ask = classwatch::Lookup(*table, className) != classwatch::Answer::NotListed;
    watcher_.LeaveShared();
    return ask;
}
