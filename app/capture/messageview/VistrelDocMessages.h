// CVistrelDocMessages: the captured messages of one watched window, in the
// order they arrived. It owns its records, numbers them, takes new ones from
// the watcher when told, and stops the watch when it goes.
#pragma once
#include <windows.h>
#include <vector>
#include "Document.h"
#include "GrowableArray.h"
#include "MessageRecord.h"
#include "WString.h"

class CVistrelDocMessages : public Document {
public:
    // Update hints: `object` is the GrowableArray<MessageRecord*> of new records,
    // or null for a clear.
    enum : LPARAM { kHintNewRecords = 1, kHintCleared = 2 };

    ~CVistrelDocMessages() override;

    HWND GetWindow() const { return window_; }
    // Keeps the window and names the document after it while it still exists.
    void SetWindow(HWND window);
    // Asks the watcher to capture the window until this document goes.
    void StartWatch();
    // Takes what the watcher parked for the window and tells the views.
    void FetchNewMessages();
    // Destroys every record; numbering starts again at 0.
    void Clear();

    const GrowableArray<MessageRecord*>& Records() const { return records_; }

    // The message documents of a window (one, unless a caller made more).
    static std::vector<CVistrelDocMessages*> AllFor(HWND window);
    // The watcher parked records for the window: its documents take them.
    static void OnMessagesArrived(HWND window);

private:
    void DestroyRecords();
    void ShowLostMessages();

    HWND window_ = nullptr;
    WString title_;
    size_t shownLost_ = 0;
    bool watching_ = false;
    GrowableArray<MessageRecord*> records_;
};
