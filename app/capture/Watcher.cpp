#include "Watcher.h"
#include <atomic>
#include <cstring>
#include <utility>
#include "DiagLog.h"
#include "LogThrottle.h"
#include "WatcherKey.h"
#include "WindowEventQueue.h"
#include "ClassWatchPublisher.h"
#include "HookLoader.h"
#include "PacketReader.h"
#include "PacketRoadReader.h"
#include "ClassWatchStore.h"
#include "WatcherMessages.h"

namespace {
// How long RemoveWatch waits for the watched window's thread to take the
// remove message; a hung window must not freeze the user interface.
constexpr UINT kRemoveTimeoutMs = 1000;
// The longest the program waits for the watcher thread at shutdown: a target
// that hangs must not keep Vistrel from ending.
constexpr DWORD kStopTimeoutMs = 1500;
// How often the watcher looks at a stalled road (a record still being written)
// and, at the longest, sleeps without being woken.
constexpr DWORD kStalledPollMs = 20;
constexpr DWORD kIdlePollMs = 1000;
constexpr DWORD kLostReportMs = 1000;
// The road is drained in slices, the watcher's own messages handled between
// them: a road that never runs dry (steady traffic, or a process that keeps
// writing to it) must not keep the watcher from answering the creation
// question or a WM_COPYDATA. The question itself drains a shorter slice.
constexpr DWORD kDrainSliceMs = 10;
constexpr DWORD kQuestionDrainMs = 2;
// Records parked for one window that no view takes (the user interface
// hangs): past this many, new ones are dropped and counted as lost.
constexpr size_t kMostParked = 1000000;

struct WatcherState {
    HWND mainFrame = nullptr;
    UINT addMessage = 0;
    UINT removeMessage = 0;
    std::atomic<bool> running{false};
    std::atomic<HWND> window{nullptr};
    HANDLE thread = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // set once the hooks are in or failed
    std::atomic<bool> hooksIn{false};
    std::atomic<bool> shuttingDown{false};  // removals no longer wait for the watched windows
    bool installHooks = true;
    std::atomic<CMessageDecoder*> decoder{nullptr};
    CaptureListMap lists;
    PacketRoadReader road;  // used by the watcher thread only
    ClassWatchPublisher classWatches;
    DWORD classWatchesAt = 0;
    LONG lostReported = 0;
    DWORD lostReportedAt = 0;
    uint32_t lastWatchTag = 0;
    // What the watcher itself dropped: packets over a window's backlog, of a
    // word size or kind it does not read. Counted in LostOnRoad.
    std::atomic<LONG> droppedHere{0};
    std::atomic<LONG> roadLost{0};  // the road's count, for the user interface thread
};

// Never destroyed: a watcher thread that did not end in time at shutdown may
// still use it while the process ends.
WatcherState& State() {
    static WatcherState* state = new WatcherState;
    return *state;
}

void Forward(WindowEvent event) { QueueWindowEvent(State().mainFrame, std::move(event)); }

LogThrottle g_noListLines;
LogThrottle g_oldWatchLines;
LogThrottle g_backlogLines;
LogThrottle g_unreadLines;
LogThrottle g_lossLines;

unsigned HandleBits(HWND window) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)); }

// One notice per batch: the document takes the whole list at once, and a
// notice per packet could fill the frame's queue under a message storm.
void NoticeArrivals(CaptureList& list) {
    if (!list.noticePosted)
        list.noticePosted =
            PostMessageW(State().mainFrame, VN_MESSAGESARRIVED, reinterpret_cast<WPARAM>(list.window), 0) != FALSE;
}

// Under the lock. The view learns of the losses even when no message follows.
void ChargeLost(CaptureList& list, size_t count) {
    list.lost += count;
    NoticeArrivals(list);
}

// Messages of `window` that never became records; the window's list, if it
// has one, shows them.
void CountLost(HWND window, size_t count) {
    if (!count) return;
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    if (CaptureList* list = state.lists.Find(window)) ChargeLost(*list, count);
}

void FilePacket(const void* bytes, size_t size, uint32_t lostBefore) {
    MessageRecord* record = MessageRecordFromPacket(bytes, size);
    if (!record) return;
    uint32_t tag = PacketWatchTag(bytes, size);
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    CaptureList* list = state.lists.Find(record->window);
    if (!list) {
        DiagLogThrottled(g_noListLines, L"Unable to find message map entry for window in thread");
        delete record;
        return;
    }
    if (lostBefore) {
        ChargeLost(*list, lostBefore);
        WString line = WString::Formatted(L"%u messages of window %08x were lost on the packet road", lostBefore,
                                          HandleBits(record->window));
        DiagLogThrottled(g_lossLines, line.c_str());
    }
    // A packet of an earlier watch of this window (sent before its removal,
    // taken after a new watch began) belongs to no open view.
    if (tag && list->watchTag && tag != list->watchTag) {
        DiagLogThrottled(g_oldWatchLines, L"A packet of an earlier watch of a window was dropped");
        delete record;
        return;
    }
    if (list->records.GetSize() >= kMostParked) {
        DiagLogThrottled(g_backlogLines, L"A window's backlog of captured messages is full; new ones are dropped");
        ++state.droppedHere;
        ChargeLost(*list, 1);
        delete record;
        return;
    }
    list->records.Add(record);
    NoticeArrivals(*list);
}

void FileCapturedMessage(const COPYDATASTRUCT& data) { FilePacket(data.lpData, data.cbData, 0); }

// A new capture list for the window with a tag of its own, which the hook
// library puts on the window's packets from now on; 0 when the window had a
// list already. Takes the list lock (after the Settings lock, if held).
uint32_t NewCaptureList(HWND window) {
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    if (!state.lists.Add(window)) {
        DiagLog(L"Trying to add watch for window when one exists %08x", HandleBits(window));
        return 0;
    }
    state.lastWatchTag = (state.lastWatchTag + 1) & kWatchTagMask;
    if (state.lastWatchTag == 0) state.lastWatchTag = 1;
    CaptureList* list = state.lists.Find(window);
    list->watchTag = state.lastWatchTag;
    return list->watchTag;
}

LRESULT AnswerWindowCreating(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId()) return 0;
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    LRESULT watch = 0;
    ClassWatch classWatch;
    if (FindClassWatch(className, classWatch) && classWatch.messages && classWatch.enabled) {
        DiagLog(L"Add watch for window when created %08x - %s", HandleBits(window), className);
        // The reply is the watch's tag: the library watches the window from
        // its first message and tags its packets.
        watch = NewCaptureList(window);
    }
    Forward(WindowEvent::Creating(window));
    return watch;
}

// The class name a created or destroyed event brought. An event without one
// (sent to the window, which lives while its thread waits for the answer) is
// named by the system now.
WString ClassNameFor(HWND window, const wchar_t* className, size_t length) {
    if (length) return WString(className, static_cast<int>(length));
    wchar_t read[road::kMostEventClassChars];
    int chars = GetClassNameW(window, read, road::kMostEventClassChars);
    return chars > 0 ? WString(read, chars) : WString();
}

// The library's wire numbers for the events it reports after the fact, and
// the event each one is; the creation question is answered, not passed on.
// Created and destroyed events are named by class.
struct WireEvent {
    UINT notification;
    bool named;
    WindowEvent (*make)(HWND window, const WString& className);
};
const WireEvent kWireEvents[] = {
    {WN_WINDOWCREATED, true, [](HWND window, const WString& name) { return WindowEvent::Created(window, name); }},
    {WN_WINDOWDESTROYED, true, [](HWND window, const WString& name) { return WindowEvent::Destroyed(window, name); }},
    {WN_WINDOWSHOWN, false, [](HWND window, const WString&) { return WindowEvent::Shown(window); }},
    {WN_WINDOWHIDDEN, false, [](HWND window, const WString&) { return WindowEvent::Hidden(window); }},
    {WN_TEXTCHANGED, false, [](HWND window, const WString&) { return WindowEvent::TextChanged(window); }},
};

// A window event from the library, by the road or sent to the window: read
// into a WindowEvent here, once. False for a number that names no event.
bool ForwardNotification(UINT notification, HWND window, const wchar_t* className = nullptr, size_t length = 0) {
    for (const WireEvent& wire : kWireEvents) {
        if (wire.notification != notification) continue;
        Forward(wire.make(window, wire.named ? ClassNameFor(window, className, length) : WString()));
        return true;
    }
    return false;
}

HWND WindowOfBits(uint32_t bits) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(bits))); }

// Records that passed the road's checks but that this watcher cannot read: a
// packet of the other word size or a kind it does not know. Counted; a
// packet's window is its first field in both word sizes.
void DropUnread(const road::RecordHeader& record, const BYTE* payload, uint32_t length) {
    WString line = WString::Formatted(
        L"Packet road record of kind %u, word size %u and %u bytes is not one this watcher reads; dropped",
        record.kind, record.wordSize, length);
    DiagLogThrottled(g_unreadLines, line.c_str());
    ++State().droppedHere;
    uint32_t window = 0;
    if (record.kind == road::kPacketRecord && length >= sizeof window) memcpy(&window, payload, sizeof window);
    if (window) CountLost(WindowOfBits(window), 1);
}

void TakeRoadRecord(const road::RecordHeader& record, const BYTE* payload, uint32_t length) {
    if (record.kind == road::kPacketRecord && record.wordSize == sizeof(void*)) {
        FilePacket(payload, length, record.lostBefore);
        return;
    }
    if (record.kind == road::kEventRecord && road::IsEventRecordLength(length)) {
        road::RoadEvent event;
        memcpy(&event, payload, sizeof event);
        wchar_t className[road::kMostEventClassChars];
        size_t chars = (length - sizeof event) / sizeof(wchar_t);
        memcpy(className, payload + sizeof event, chars * sizeof(wchar_t));
        HWND window = WindowOfBits(event.window);
        // The event took the window's earlier losses with it (a text storm
        // sends its text-changed event before the next packet).
        CountLost(window, record.lostBefore);
        if (ForwardNotification(event.notification, window, className, chars)) return;
    }
    if (record.kind == road::kLossRecord && length == sizeof(road::RoadLoss)) {
        road::RoadLoss loss;
        memcpy(&loss, payload, sizeof loss);
        CountLost(WindowOfBits(loss.window), loss.count);
        return;
    }
    DropUnread(record, payload, length);
}

// The log tells when the road lost records (full, or damaged by another
// process) and how many; at most one line a second while it goes on.
void ReportLostRecords() {
    WatcherState& state = State();
    LONG lost = state.road.LostTotal();
    state.roadLost = lost;
    if (lost == state.lostReported || GetTickCount() - state.lostReportedAt < kLostReportMs) return;
    DiagLog(L"Packet road lost %ld records (%ld in all)", lost - state.lostReported, lost);
    state.lostReported = lost;
    state.lostReportedAt = GetTickCount();
    // The frame shows the count at its next idle moment: this wakes it.
    PostMessageW(state.mainFrame, WM_NULL, 0, 0);
}

// One slice; true when the road may hold more.
bool DrainRoad(DWORD sliceMs) {
    WatcherState& state = State();
    if (!state.road.IsOpen()) return false;
    state.road.Drain(TakeRoadRecord, ~size_t(0), sliceMs);
    ReportLostRecords();
    return state.road.HasRecords() && !state.road.Stalled();
}

// The enabled class watches to the hooked programs' table, now.
void PublishClassWatches() {
    WatcherState& state = State();
    state.classWatches.Refresh();
    state.classWatchesAt = GetTickCount();
}

LRESULT CALLBACK WatcherWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (IsCapturedPacketData(data)) FileCapturedMessage(*data);
        return TRUE;
    }
    case WN_WINDOWCREATED:
    case WN_WINDOWDESTROYED:
    case WN_WINDOWSHOWN:
    case WN_WINDOWHIDDEN:
    case WN_TEXTCHANGED:
        ForwardNotification(message, reinterpret_cast<HWND>(wParam));
        break;
    case ClassWatchPublisher::kPublishNowMessage:
        PublishClassWatches();
        return 0;
    case WN_WINDOWCREATING:
        // What the road brought before the question happened before it, as
        // far as a short slice goes: the asking thread waits.
        DrainRoad(kQuestionDrainMs);
        return AnswerWindowCreating(reinterpret_cast<HWND>(wParam));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        State().running = false;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Drains the road and dispatches the window's messages; sleeps until either
// comes. Writers set the road's event only when the loop said it sleeps, so a
// busy road costs them no system call.
void RunLoop(HWND window) {
    WatcherState& state = State();
    HANDLE roadEvent = state.road.Event();
    while (state.running && IsWindow(window)) {
        bool more = DrainRoad(kDrainSliceMs);
        MSG message;
        bool quit = false;
        while (!quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) quit = true;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (quit || !state.running) break;
        RenewWindowEventsNotice(state.mainFrame);
        if (GetTickCount() - state.classWatchesAt >= ClassWatchPublisher::kSafetyNetMs) PublishClassWatches();
        if (more || (roadEvent && !state.road.PrepareToWait())) continue;
        DWORD waitMs = state.road.Stalled() ? kStalledPollMs : kIdlePollMs;
        MsgWaitForMultipleObjectsEx(roadEvent ? 1 : 0, &roadEvent, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// The packet road and the class watch table that hooked processes open.
void CloseSharedObjects() {
    WatcherState& state = State();
    state.road.Close();
    state.classWatches.Close();
}

// Undoes what the watcher thread made, in one order for every way it ends:
// the window leaves the state first (nobody posts to it or asks the decoder
// any more), then the hooks go (nothing when none were put in), then the
// window and the shared objects.
void EndWatcherThread(HWND window, HookLoader& hooks) {
    WatcherState& state = State();
    state.window = nullptr;
    state.decoder = nullptr;
    hooks.Unload();
    if (IsWindow(window)) DestroyWindow(window);
    CloseSharedObjects();
}

DWORD WINAPI WatcherThreadProc(void*) {
    WatcherState& state = State();
    HWND window = CreateWindowExW(0, kWatcherClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        DiagLog(L"Failed to create watcher window");
        SetEvent(state.ready);
        return 1;
    }
    state.window = window;
    // The road and the class table are there before any hooked process learns
    // of this window, and the key that names them is published last: a
    // hooked process that finds no key uses neither.
    uint64_t key = road::NewWatcherKey();
    bool roadMade = state.road.Create(window, key);
    bool tableMade = state.classWatches.Create(window, key);
    state.classWatchesAt = GetTickCount();
    if (roadMade && tableMade) {
        road::PublishWatcherKey(window, key);
    } else {
        DiagLog(L"The watcher's shared objects could not all be made; hooked processes send to its window");
        CloseSharedObjects();
    }
    state.lostReported = 0;
    state.roadLost = 0;
    state.droppedHere = 0;
    HookLoader hooks;
    if (!state.installHooks) {
        SetEvent(state.ready);
        RunLoop(window);
        EndWatcherThread(window, hooks);
        return 0;
    }
    bool loaded = hooks.Load(window);
    state.hooksIn = loaded;
    SetEvent(state.ready);
    if (!loaded) {
        DiagLog(L"Failed to start hooks");
        EndWatcherThread(window, hooks);
        return 1;
    }
    state.decoder = hooks.Decoder();
    DiagLog(L"Started main hooks");
    DiagLog(L"Running watcher thread message loop");
    RunLoop(window);
    DiagLog(L"Finished watcher thread message loop");
    EndWatcherThread(window, hooks);
    DiagLog(L"Stopped main hooks");
    return 0;
}
}  // namespace

BOOL StartWatcher(HWND mainFrame, bool installHooks) {
    WatcherState& state = State();
    state.mainFrame = mainFrame;
    state.installHooks = installHooks;
    state.addMessage = RegisterWindowMessageW(kAddWatchMessageName);
    state.removeMessage = RegisterWindowMessageW(kRemoveWatchMessageName);
    state.running = true;
    state.shuttingDown = false;
    // A watcher started again waits for its own thread, not the last one's signal.
    ResetEvent(state.ready);
    state.hooksIn = false;
    WNDCLASSW wc = {};
    wc.cbWndExtra = road::kWatcherWindowExtraBytes;
    wc.lpfnWndProc = WatcherWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWatcherClassName;
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;
    state.thread = CreateThread(nullptr, 0, WatcherThreadProc, nullptr, 0, nullptr);
    return state.thread != nullptr;
}

bool WaitForWatcher(DWORD timeoutMs) {
    WatcherState& state = State();
    return state.thread && WaitForSingleObject(state.ready, timeoutMs) == WAIT_OBJECT_0 &&
           (state.hooksIn || !state.installHooks);
}

// Waits for the thread to end, at most timeoutMs, while answering what is
// sent to this thread's windows: a send to one of them (the hook library's
// creation question goes to the watcher, which may ask this thread) must not
// cost its whole time-out.
bool WaitAnsweringSends(HANDLE thread, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return false;
        DWORD result = MsgWaitForMultipleObjects(1, &thread, FALSE, timeoutMs - spent, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) return true;
        if (result != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void StopWatcher() {
    WatcherState& state = State();
    state.shuttingDown = true;
    state.running = false;
    if (HWND window = state.window) PostMessageW(window, WM_NULL, 0, 0);
    if (state.thread) {
        if (!WaitAnsweringSends(state.thread, kStopTimeoutMs))
            DiagLog(L"The watcher thread did not end within %u ms; the program ends without it",
                    static_cast<unsigned>(kStopTimeoutMs));
        CloseHandle(state.thread);
        state.thread = nullptr;
    }
    CaptureLock hold(state.lists);
    state.lists.RemoveAll();
}

void BeginWatcherShutdown() { State().shuttingDown = true; }

void AddWatch(HWND window) {
    if (uint32_t tag = NewCaptureList(window)) PostMessageW(window, State().addMessage, tag, 0);
}

// The library must have seen the remove message before the list goes, or the
// packets in flight would find no list; the wait is bounded and runs without
// the lock, so the watcher can file packets meanwhile. At shutdown the
// message is only posted: every list goes anyway, and a window that hangs
// must not hold up the end of the program.
void RemoveWatch(HWND window) {
    WatcherState& state = State();
    DWORD_PTR ignored = 0;
    if (state.shuttingDown) {
        PostMessageW(window, state.removeMessage, 0, 0);
    } else if (IsWindow(window) &&
               !SendMessageTimeoutW(window, state.removeMessage, 0, 0, SMTO_ABORTIFHUNG, kRemoveTimeoutMs, &ignored)) {
        DiagLog(L"Window %08x did not take the remove message in time; its later packets are dropped",
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
    }
    CaptureLock hold(state.lists);
    state.lists.Remove(window);
}

bool IsWatched(HWND window) {
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    return state.lists.Find(window) != nullptr;
}

bool DropCaptureList(HWND window) {
    size_t parked = 0;
    {
        WatcherState& state = State();
        CaptureLock hold(state.lists);
        CaptureList* list = state.lists.Find(window);
        if (!list) return false;
        parked = list->records.GetSize();
    }
    RemoveWatch(window);
    DiagLog(L"Dropped the capture list of window %08x, which no message view took (%u messages)",
            static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)), static_cast<unsigned>(parked));
    return true;
}

bool TakeMessages(HWND window, GrowableArray<MessageRecord*>& records) {
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    CaptureList* list = state.lists.Find(window);
    if (!list) {
        DiagLog(L"Unable to find messages for window when getting messages");
        return false;
    }
    // The list's storage goes with its records: a list that grew large under a
    // storm keeps no room it no longer needs.
    if (records.IsEmpty()) {
        records = std::move(list->records);
    } else {
        for (MessageRecord* record : list->records) records.Add(record);
    }
    list->records = GrowableArray<MessageRecord*>();
    list->noticePosted = false;
    return true;
}

LONG LostOnRoad() { return State().roadLost + State().droppedHere; }

size_t LostMessages(HWND window) {
    WatcherState& state = State();
    CaptureLock hold(state.lists);
    CaptureList* list = state.lists.Find(window);
    return list ? list->lost : 0;
}

CMessageDecoder* WatcherDecoder() { return State().decoder; }
HWND WatcherWindow() { return State().window; }
UINT AddWatchMessage() { return State().addMessage; }
UINT RemoveWatchMessage() { return State().removeMessage; }
