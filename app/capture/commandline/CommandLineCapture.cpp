#include "CommandLineCapture.h"
#include <shellapi.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "CaptureArguments.h"
#include "CaptureTargets.h"
#include "ConsoleLine.h"
#include "DiagLog.h"
#include "MessageFilterFile.h"
#include "MessageViewFilter.h"
#include "ProgramLog.h"
#include "SaveMessages.h"
#include "Watcher.h"
#include "WatcherMessages.h"
#include "WindowEventQueue.h"

// The capture runs hidden, with no tray icon either: it is started by
// scripts, often where nobody sees a notification area (a build agent, a
// service's session), and what it has to say goes to the console that
// started it. Ctrl+C there, a close request to its window (WM_CLOSE) or the
// end of the session stops it, and the file is written all the same.

namespace {
constexpr wchar_t kCaptureWindowClass[] = L"Vistrel-capture";
// Without --seconds and without --until-exit a capture ends by itself after
// this long, so that a script that forgot both does not wait for ever.
constexpr DWORD kDefaultSeconds = 10;
// A class: target that names no window yet is waited for up to the capture's
// time, looked for this often.
constexpr DWORD kClassLookMs = 50;
constexpr DWORD kHooksWaitMs = 5000;
constexpr UINT_PTR kGoneTimer = 1;
constexpr UINT kGoneLookMs = 100;
constexpr UINT_PTR kTimeUpTimer = 2;
// At the end the watcher is asked, by a send that it answers between two
// slices of draining the packet road, until two rounds brought nothing new:
// then what the targets sent before the end is all filed. A watcher that
// does not answer within the time-out ends the rounds with what there is.
constexpr UINT kSettleSendMs = 500;
constexpr int kMostSettleRounds = 40;
// The system ends a process at a console close, log-off or shutdown event
// about five seconds after signalling it; the handler waits for the file
// that long at most.
constexpr DWORD kConsoleEndWaitMs = 4500;

HWND g_captureWindow = nullptr;
HANDLE g_finished = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (g_captureWindow) PostMessageW(g_captureWindow, WM_CLOSE, 0, 0);
    // After these the process ends as soon as the handler returns.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_finished, kConsoleEndWaitMs);
    return TRUE;
}

std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine) {
    std::vector<std::wstring> arguments;
    int count = 0;
    wchar_t** list = CommandLineToArgvW(commandLine, &count);
    if (!list) return arguments;
    for (int index = 0; index < count; ++index) arguments.push_back(list[index]);
    LocalFree(list);
    return arguments;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4] = {};
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(full, length) : path;
}

void ErrorLine(const std::wstring& text) {
    DiagLog(L"Command-line capture: %s", text.c_str());
    WriteConsoleLine(STD_ERROR_HANDLE, L"Vistrel: " + text);
}

std::wstring TargetText(const CaptureTarget& target) {
    switch (target.kind) {
    case CaptureTargetKind::Window:
        return WString::Formatted(L"window 0x%llx", static_cast<unsigned long long>(
                                                         reinterpret_cast<UINT_PTR>(target.window))).c_str();
    case CaptureTargetKind::Class: return L"class:" + target.className;
    case CaptureTargetKind::Process: return L"pid:" + std::to_wstring(target.processId);
    }
    return std::wstring();
}

// Whether a file can be made beside `path`: found out before the capture,
// not after it.
bool CanWriteBeside(const std::wstring& path, DWORD& error) {
    WString probe = SavedMessagesTempPath(path.c_str());
    HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    CloseHandle(file);
    return true;
}

void PumpWaiting(DWORD milliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Capture {
public:
    explicit Capture(const CaptureArguments& arguments)
        : arguments_(arguments), outPath_(FullPath(arguments.outPath)) {}
    ~Capture();
    int Run();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateHiddenWindow();
    bool FindTargets();
    bool StartWatching();
    void TakeAll();
    void Settle();
    void LoadFilters();
    void Finish(const wchar_t* why);
    bool Write(size_t& written);

    CaptureArguments arguments_;
    std::wstring outPath_;
    HWND hidden_ = nullptr;
    std::vector<HWND> windows_;
    GrowableArray<MessageRecord*> records_;  // every record taken, in taking order
    std::map<HWND, std::shared_ptr<MessageViewFilter>> filters_;
    size_t lost_ = 0;
    bool watching_ = false;  // from the start of the watcher on
    bool finished_ = false;
    int exitCode_ = kCaptureWritten;
};

Capture::~Capture() {
    for (MessageRecord* record : records_) delete record;
    if (hidden_) DestroyWindow(hidden_);
}

LRESULT CALLBACK Capture::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* capture = reinterpret_cast<Capture*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (capture && window == capture->hidden_) return capture->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Capture::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case VN_MESSAGESARRIVED:
        // Notices still queued when the capture ended find no list any more.
        if (!finished_) TakeMessages(reinterpret_cast<HWND>(wParam), records_);
        return 0;
    case VN_WINDOWEVENTS:
        // Nobody here shows window events; taking them keeps the queue short.
        TakeWindowEvents();
        return 0;
    case WM_TIMER:
        if (wParam == kTimeUpTimer) Finish(L"the time is up");
        else if (wParam == kGoneTimer && !AnyWindowLeft(windows_)) Finish(L"the target is gone");
        return 0;
    case WM_CLOSE:
        Finish(L"it was asked to close");
        return 0;
    case WM_QUERYENDSESSION:
        Finish(L"the session ends");
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) Finish(L"the session ends");
        return 0;
    }
    return DefWindowProcW(hidden_, message, wParam, lParam);
}

// A top-level window, never shown: a message-only window would not hear that
// the session ends.
bool Capture::CreateHiddenWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kCaptureWindowClass;
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    hidden_ = CreateWindowExW(0, kCaptureWindowClass, L"Vistrel capture", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    return hidden_ != nullptr;
}

bool Capture::FindTargets() {
    DWORD waitMs = (arguments_.seconds ? arguments_.seconds : kDefaultSeconds) * 1000;
    DWORD start = GetTickCount();
    windows_ = FindTargetWindows(arguments_.target);
    while (windows_.empty() && arguments_.target.kind == CaptureTargetKind::Class && !finished_ &&
           GetTickCount() - start < waitMs) {
        PumpWaiting(kClassLookMs);
        windows_ = FindTargetWindows(arguments_.target);
    }
    return !windows_.empty();
}

// The hooks must be in before a watch is added, or the add message would
// reach the window before the library does.
// A close request meanwhile ends the capture with an empty file.
bool Capture::StartWatching() {
    watching_ = true;
    if (!StartWatcher(hidden_)) return false;
    DWORD start = GetTickCount();
    while (!WaitForWatcher(10)) {
        if (finished_) return true;
        if (GetTickCount() - start >= kHooksWaitMs) return false;
        PumpWaiting(0);
    }
    if (finished_) return true;
    for (HWND window : windows_) AddWatch(window);
    DiagLog(L"Command-line capture of %u windows (%s) into %s started", static_cast<unsigned>(windows_.size()),
            TargetText(arguments_.target).c_str(), outPath_.c_str());
    return true;
}

void Capture::TakeAll() {
    for (HWND window : windows_) TakeMessages(window, records_);
}

void Capture::Settle() {
    HWND watcher = WatcherWindow();
    int quietRounds = 0;
    for (int round = 0; watcher && round < kMostSettleRounds && quietRounds < 2; ++round) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(watcher, WM_NULL, 0, 0, SMTO_NORMAL, kSettleSendMs, &ignored)) break;
        size_t before = records_.GetSize();
        TakeAll();
        quietRounds = records_.GetSize() == before ? quietRounds + 1 : 0;
    }
}

// One filter per class, read from the class's filter file as a message view
// would read it; a class without a file hides nothing.
void Capture::LoadFilters() {
    std::map<std::wstring, std::shared_ptr<MessageViewFilter>> byClass;
    for (HWND window : windows_) {
        wchar_t className[1025] = {};
        if (GetClassNameW(window, className, 1025) <= 0) continue;
        std::wstring key = className;
        CharUpperW(&key[0]);
        std::shared_ptr<MessageViewFilter>& filter = byClass[key];
        if (!filter) {
            filter = std::make_shared<MessageViewFilter>();
            if (LoadMessageFilter(FilterFilePath(className), *filter))
                DiagLog(L"Command-line capture applies the saved filter of class %s", className);
        }
        filters_[window] = filter;
    }
}

bool Capture::Write(size_t& written) {
    // The windows' batches were taken in turn: the capture times put them in
    // one order again (each window's own order is kept).
    if (windows_.size() > 1)
        std::stable_sort(records_.begin(), records_.end(),
                         [](const MessageRecord* a, const MessageRecord* b) {
                             return a->time.MicrosecondsSince1601() < b->time.MicrosecondsSince1601();
                         });
    GrowableArray<MessageRecord*> kept;
    for (MessageRecord* record : records_) {
        auto filter = filters_.find(record->window);
        if (!arguments_.noFilter && filter != filters_.end() && filter->second->Hides(*record)) continue;
        record->number = static_cast<uint32_t>(kept.GetSize());
        kept.Add(record);
    }
    written = kept.GetSize();
    return ReplaceWithSavedMessages(outPath_.c_str(), arguments_.format, kept);
}

// Once, whatever ended the capture: everything the targets sent is taken,
// the watches and the hooks go, and the file is written.
void Capture::Finish(const wchar_t* why) {
    if (finished_) return;
    finished_ = true;
    if (!watching_) {
        DiagLog(L"Command-line capture ends before its target was found: %s", why);
        return;
    }
    KillTimer(hidden_, kGoneTimer);
    KillTimer(hidden_, kTimeUpTimer);
    DiagLog(L"Command-line capture ends: %s", why);
    Settle();
    BeginWatcherShutdown();
    for (HWND window : windows_) {
        lost_ += LostMessages(window);
        TakeMessages(window, records_);
        RemoveWatch(window);
    }
    StopWatcher();
    size_t written = 0;
    if (Write(written)) {
        WriteConsoleLine(STD_OUTPUT_HANDLE,
                         WString::Formatted(L"Captured %u records, %u lost, into %s", static_cast<unsigned>(written),
                                            static_cast<unsigned>(lost_), outPath_.c_str())
                             .c_str());
        DiagLog(L"Command-line capture wrote %u of %u records to %s", static_cast<unsigned>(written),
                static_cast<unsigned>(records_.GetSize()), outPath_.c_str());
        exitCode_ = kCaptureWritten;
    } else {
        ErrorLine(L"the messages were not written to " + outPath_ + L": " + SystemReason(GetLastError()).c_str());
        exitCode_ = kCaptureNotWritten;
    }
    SetEvent(g_finished);
    PostQuitMessage(exitCode_);
}

int Capture::Run() {
    DWORD error = 0;
    if (!CanWriteBeside(outPath_, error)) {
        ErrorLine(L"the messages cannot be written to " + outPath_ + L": " + SystemReason(error).c_str());
        return kCaptureNotWritten;
    }
    if (!CreateHiddenWindow()) {
        ErrorLine(L"the capture's window could not be made: " + std::wstring(SystemReason(GetLastError()).c_str()));
        return kCaptureNotWritten;
    }
    g_captureWindow = hidden_;
    if (!FindTargets()) {
        ErrorLine((finished_ ? L"stopped before a window was found for " : L"no window found for ") +
                  TargetText(arguments_.target));
        return kCaptureTargetNotFound;
    }
    LoadFilters();
    if (!StartWatching()) {
        StopWatcher();
        ErrorLine(L"nothing was captured: the hook library could not be loaded; see Vistrel.log");
        return kCaptureNotWritten;
    }
    SetTimer(hidden_, kGoneTimer, kGoneLookMs, nullptr);
    if (arguments_.seconds || !arguments_.untilExit)
        SetTimer(hidden_, kTimeUpTimer, (arguments_.seconds ? arguments_.seconds : kDefaultSeconds) * 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return exitCode_;
}
}  // namespace

bool IsCaptureCommandLine(const wchar_t* commandLine) { return IsCaptureCommand(ArgumentsOf(commandLine)); }

int RunCommandLineCapture(const wchar_t* commandLine) {
    OpenProgramLog();
    JoinParentConsole();
    g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Started in a new process group, a program ignores Ctrl+C unless it says otherwise.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    DiagLog(L"Starting a command-line capture");
    CaptureArguments arguments;
    std::wstring error;
    if (!ParseCaptureArguments(ArgumentsOf(commandLine), arguments, error)) {
        ErrorLine(error);
        WriteConsoleLine(STD_ERROR_HANDLE, CaptureUsage());
        SetEvent(g_finished);
        return kCaptureBadArguments;
    }
    int exitCode = Capture(arguments).Run();
    SetEvent(g_finished);
    return exitCode;
}
