// CaptureList: the records captured for one watched window that its message
// document has not taken yet. CaptureListMap: the lists by window handle,
// guarded as a whole by one lock.
#pragma once
#include <windows.h>
#include "GrowableArray.h"
#include "HandleMap.h"
#include "MessageRecord.h"
#include "ScopedLock.h"

struct CaptureList {
    HWND window = nullptr;
    GrowableArray<MessageRecord*> records;
    // True from a delivered arrival notice until the document takes the
    // records; a notice the frame's queue refused is tried again with the
    // next record instead of leaving the list waiting for ever.
    bool noticePosted = false;
    // The watch's tag, sent with the add message: packets of an earlier watch
    // of the same window carry another and are not filed here.
    uint32_t watchTag = 0;
    // Messages of the window that never became records: dropped by the road
    // (full, damaged) or by the watcher (backlog too long), as far as the
    // window is known.
    size_t lost = 0;

    ~CaptureList() {
        for (MessageRecord* record : records) delete record;
    }
};

class CaptureListMap {
public:
    CaptureListMap() { InitializeCriticalSection(&lock_); }
    ~CaptureListMap();
    CaptureListMap(const CaptureListMap&) = delete;
    CaptureListMap& operator=(const CaptureListMap&) = delete;

    void Lock() { EnterCriticalSection(&lock_); }
    void Unlock() { LeaveCriticalSection(&lock_); }

    // Call these with the lock held.
    CaptureList* Find(HWND window);
    // False when the window has a list already.
    bool Add(HWND window);
    // Destroys the list and every record still in it.
    bool Remove(HWND window);
    void RemoveAll();
    size_t GetCount() const { return lists_.GetCount(); }

private:
    CRITICAL_SECTION lock_;
    HandleMap<CaptureList*> lists_;
};

typedef ScopedLock<CaptureListMap> CaptureLock;
