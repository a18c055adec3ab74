// Publishes the classes that have an enabled class watch to the hook library
// (see ClassWatchTable.h), so that hooked processes ask the watcher about a
// new window only when its class is watched.
#pragma once
#include <windows.h>
#include <vector>
#include "ClassWatchTable.h"
#include "NamedView.h"
#include "WString.h"

class ClassWatchPublisher {
public:
    ClassWatchPublisher() = default;
    ~ClassWatchPublisher() { Close(); }
    ClassWatchPublisher(const ClassWatchPublisher&) = delete;
    ClassWatchPublisher& operator=(const ClassWatchPublisher&) = delete;

    // Makes the table named after this process, the watcher window and the
    // watcher's key, before any hooked process learns of the window; false
    // when it cannot be made (hooked processes then ask about every window).
    bool Create(HWND watcherWindow, uint64_t key);
    void Close();
    // Publishes the enabled class watches of the settings when they changed.
    void Refresh();

private:
    NamedView view_;
    classwatch::Table* table_ = nullptr;
    std::vector<WString> published_;
    bool publishedOnce_ = false;
};
