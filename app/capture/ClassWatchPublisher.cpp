/*
 * Keeps the shared table of watched class names in step with the enabled class watches. Create
 * makes the named view, sized for one classwatch::Table, and publishes at once. Refresh writes
 * only when the enabled names differ from the last ones published: it writes either the names or,
 * when they are too many, a table marked as none. Close forgets what was published, so the next
 * Create writes afresh.
 */
#include "ClassWatchPublisher.h"
#include "ClassWatchStore.h"
#include "DiagLog.h"
#include "Watcher.h"

namespace {
// A table that is no table (wrong magic) makes every reader answer Unsure and
// ask the watcher, as it would without a table at all (ClassWatchTable.h).
// Written under the generation count like every other change.
void MarkNoTable(classwatch::Table& table) {
    InterlockedIncrement(&table.generation);  // odd: changing
    table.magic = 0;
    table.count = 0;
    InterlockedIncrement(&table.generation);  // even: steady
}
}  // namespace

bool ClassWatchPublisher::Create(HWND watcherWindow, uint64_t key) {
    // Closing first lets Create be called again for another watcher window without keeping the
    // earlier view.
    Close();
    wchar_t name[96];
    classwatch::TableName(GetCurrentProcessId(), static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcherWindow)),
                          key, name, 96);
    if (!view_.Create(name, sizeof(classwatch::Table))) {
        DiagLog(L"Class watch table could not be made; hooked processes ask about every new window");
        return false;
    }
    table_ = static_cast<classwatch::Table*>(view_.View());
    Refresh();
    return true;
}

void ClassWatchPublisher::Close() {
    view_.Close();
    table_ = nullptr;
    published_.clear();
    publishedOnce_ = false;
    askingAboutEveryWindow_ = false;
}

void ClassWatchPublisher::Refresh() {
    if (!table_) return;
    std::vector<WString> enabled;
    for (const ClassWatch& watch : CopyClassWatches())
        if (watch.enabled) enabled.push_back(watch.className);
    // publishedOnce_ makes the first Refresh write even when no watch is enabled.
    if (publishedOnce_ && enabled == published_) return;
    bool tooMany = enabled.size() > classwatch::kMostClasses;
    // Logs only when switching between the two modes, not on every Refresh.
    if (tooMany != askingAboutEveryWindow_)
        DiagLog(tooMany ? L"%u class watches are enabled, more than the %u the hooked programs can look up: they ask "
                          L"about every new window instead"
                        : L"%u class watches are enabled, at most %u: hooked programs look their classes up again",
                static_cast<unsigned>(enabled.size()), static_cast<unsigned>(classwatch::kMostClasses));
    if (tooMany) {
        MarkNoTable(*table_);
    } else {
        // The pointers borrow from enabled, which lives until after Publish returns and is only
        // then moved into published_.
        std::vector<const wchar_t*> names;
        for (const WString& name : enabled) names.push_back(name.c_str());
        classwatch::Publish(*table_, names.data(), names.size());
    }
    askingAboutEveryWindow_ = tooMany;
    published_ = std::move(enabled);
    publishedOnce_ = true;
}

void PublishClassWatchesNow() {
    HWND watcher = WatcherWindow();
    // A failed post is only logged: the watcher's own refresh every kSafetyNetMs still picks the
    // change up.
    if (watcher && !PostMessageW(watcher, ClassWatchPublisher::kPublishNowMessage, 0, 0))
        DiagLog(L"The watcher could not be told of changed class watches (error %lu); it publishes them within %u s",
                GetLastError(), static_cast<unsigned>(ClassWatchPublisher::kSafetyNetMs / 1000));
}
