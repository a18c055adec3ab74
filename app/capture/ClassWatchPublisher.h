// Publishes the classes that have an enabled class watch to the hook library
// (see ClassWatchTable.h), so that hooked processes ask the watcher about a
// new window only when its class is watched. The watcher thread owns the
// publisher: it publishes when the table is made (after the settings are
// loaded) and whenever it is told of a change (PublishClassWatchesNow, which
// ClassWatchStore calls after every change); a slow look every kSafetyNetMs
// only catches a wake-up that was lost.
#pragma once
#include <windows.h>
#include <vector>
#include "ClassWatchTable.h"
#include "NamedView.h"
#include "WString.h"

class ClassWatchPublisher {
public:
    // Posted to the watcher window: refresh the table now.
    static constexpr UINT kPublishNowMessage = WM_APP + 0x50;
    // How often the watcher publishes without being told.
    static constexpr DWORD kSafetyNetMs = 30000;

    ClassWatchPublisher() = default;
    ~ClassWatchPublisher() { Close(); }
    ClassWatchPublisher(const ClassWatchPublisher&) = delete;
    ClassWatchPublisher& operator=(const ClassWatchPublisher&) = delete;

    // Makes the table named after this process, the watcher window and the
    // watcher's key, before any hooked process learns of the window; false
    // when it cannot be made (hooked processes then ask about every window).
    bool Create(HWND watcherWindow, uint64_t key);
    void Close();
    // Publishes the enabled class watches (read through ClassWatchStore) when they changed.
    // More of them than the table holds (classwatch::kMostClasses): the table
    // says it is no table, so hooked processes ask about every new window and
    // every watch still fires (logged when it begins and ends).
    void Refresh();

private:
    NamedView view_;
    classwatch::Table* table_ = nullptr;
    std::vector<WString> published_;
    bool publishedOnce_ = false;
    bool askingAboutEveryWindow_ = false;
};

// Wakes the watcher thread to publish the class watches of the settings at
// once; called after every change to them. Without a watcher it does nothing.
void PublishClassWatchesNow();
