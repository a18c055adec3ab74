// Soak: for ten minutes (SOAK_SECONDS or the first argument; the open/close
// period in milliseconds is SOAK_PERIOD_MS or the second argument) one helper
// creates, retitles and destroys windows, a watched window of a second helper
// receives a steady stream of messages, and the real Vistrel opens and closes
// its message view of that window every few seconds. Prints the handle counts
// and private bytes of Vistrel and both helpers at the start, after the first
// minute and at the end, and ends with
//   soak: N messages, M lost, handles +H, bytes +B%
// N: messages sent to the watched window; M: messages missing between the
// first and last that a message view showed (each view shows a stretch of the
// stream, in order, without gaps, or the gaps are lost); H: growth of the three
// processes' handle counts, and B: growth of their private bytes, both from
// the sample after the first minute (or after the first view, in a run shorter
// than two minutes) to the end.
#include <windows.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>
#include "MessageRecord.h"
#include "RemoteMessageView.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
const UINT kMessagesMenuId = 1009;
const UINT kExitCommand = 57665;
const UINT kStreamMessage = WM_USER + 7;
const int kStreamPerSecond = 200;

unsigned Configured(int argc, wchar_t** argv, int index, const wchar_t* variable, unsigned fallback) {
    if (argc > index) return static_cast<unsigned>(std::wcstoul(argv[index], nullptr, 10));
    const wchar_t* value = _wgetenv(variable);
    return value && *value ? static_cast<unsigned>(std::wcstoul(value, nullptr, 10)) : fallback;
}

struct Usage {
    DWORD handles = 0;
    unsigned long long privateBytes = 0;
};

// The system's handle table, counted for one process: GetProcessHandleCount
// answers nothing for another process on some platforms (Wine among them).
struct SystemHandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};
struct SystemHandles {
    ULONG count;
    SystemHandleEntry entries[1];
};
typedef LONG(WINAPI* QuerySystemFn)(ULONG, PVOID, ULONG, PULONG);

DWORD HandleCountOf(DWORD processId, HANDLE process) {
    DWORD count = 0;
    if (GetProcessHandleCount(process, &count) && count) return count;
    auto query = reinterpret_cast<QuerySystemFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation"));
    if (!query) return 0;
    const ULONG kSystemHandleInformation = 16;
    std::vector<BYTE> buffer(1 << 20);
    for (int attempt = 0; attempt < 6; ++attempt, buffer.resize(buffer.size() * 2)) {
        ULONG needed = 0;
        LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == static_cast<LONG>(0xC0000004)) continue;  // too small
        if (status < 0) return 0;
        const auto* table = reinterpret_cast<const SystemHandles*>(buffer.data());
        for (ULONG i = 0; i < table->count; ++i) count += table->entries[i].ownerPid == processId;
        return count;
    }
    return 0;
}

Usage UsageOf(DWORD processId) {
    Usage usage;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return usage;
    usage.handles = HandleCountOf(processId, process);
    MEMORY_BASIC_INFORMATION region;
    for (const BYTE* at = nullptr; VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) usage.privateBytes += region.RegionSize;
    }
    CloseHandle(process);
    return usage;
}

struct Process {
    const char* name;
    DWORD id;
};

std::vector<Usage> Sample(const char* when, const std::vector<Process>& processes) {
    std::vector<Usage> usages;
    for (const Process& process : processes) {
        Usage usage = UsageOf(process.id);
        std::printf("%-6s %-8s handles %5lu, private bytes %10llu\n", when, process.name,
                    static_cast<unsigned long>(usage.handles), usage.privateBytes);
        usages.push_back(usage);
    }
    std::fflush(stdout);
    return usages;
}

// The stream's messages that a view's list holds, by their sequence numbers
// (wParam), read from the records in Vistrel's memory.
std::vector<unsigned> StreamNumbersShown(HWND list, DWORD vistrelId) {
    std::vector<unsigned> numbers;
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, vistrelId);
    if (!process) return numbers;
    DWORD_PTR rows = 0;
    SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 10000, &rows);
    for (DWORD_PTR row = 0; row < rows; ++row) {
        DWORD_PTR address = 0;
        if (!SendMessageTimeoutW(list, LB_GETITEMDATA, row, 0, SMTO_ABORTIFHUNG, 10000, &address)) break;
        alignas(MessageRecord) unsigned char bytes[sizeof(MessageRecord)];
        SIZE_T read = 0;
        if (!ReadProcessMemory(process, reinterpret_cast<const void*>(address), bytes, sizeof bytes, &read)) continue;
        const auto& record = *reinterpret_cast<const MessageRecord*>(bytes);  // plain fields only
        if (record.message == kStreamMessage && !record.isReturn) numbers.push_back(static_cast<unsigned>(record.wParam));
    }
    CloseHandle(process);
    return numbers;
}

// Numbers missing between the first and the last shown; shown in order.
unsigned long long Gaps(const std::vector<unsigned>& numbers) {
    unsigned long long missing = 0;
    for (size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i] > numbers[i - 1] + 1) missing += numbers[i] - numbers[i - 1] - 1;
    }
    return missing;
}

class Soak {
public:
    bool Start() {
        VistrelProcess::ForgetEverything();
        Settings settings;
        settings.warnBeforeClearingMessages = false;
        if (!settings.Save(VistrelProcess::SettingsPath().c_str())) return Fail("settings not saved");
        if (!StartHelper(churn_) || !StartHelper(stream_)) return Fail("helpers not started");
        std::string created = stream_.Ask("create SoakTarget Target", 20000);
        target_ = testsupport::WindowFromHex(created);
        if (!target_) return Fail(("no target window: \"" + created + "\"").c_str());
        stream_.Ask("move " + testsupport::HexOf(target_) + " 900 700 300 200", 20000);
        frame_ = vistrel_.Start(L"--messages " + testsupport::Widen(testsupport::HexOf(target_))) ? vistrel_.WaitForFrame()
                                                                                                  : nullptr;
        if (!frame_) return Fail("Vistrel did not start");
        return true;
    }

    void Run(unsigned seconds, unsigned periodMs) {
        std::vector<Process> processes = {
            {"Vistrel", vistrel_.ProcessId()}, {"churn", churn_.ProcessId()}, {"stream", stream_.ProcessId()}};
        std::thread churn([this] { Churn(); });
        std::thread stream([this] { Stream(); });
        std::vector<Usage> start = Sample("start", processes), baseline;
        DWORD began = GetTickCount();
        bool firstView = true;
        while (GetTickCount() - began < seconds * 1000u) {
            if (!OneView(firstView, periodMs)) break;
            firstView = false;
            bool longRun = seconds >= 120;
            if (baseline.empty() && (!longRun || GetTickCount() - began >= 60000)) baseline = Sample("base", processes);
        }
        stop_ = true;
        churn.join();
        stream.join();
        std::vector<Usage> end = Sample("end", processes);
        if (baseline.empty()) baseline = start;
        long long handleGrowth = 0;
        unsigned long long baseBytes = 0, endBytes = 0;
        for (size_t i = 0; i < processes.size(); ++i) {
            handleGrowth += static_cast<long long>(end[i].handles) - static_cast<long long>(baseline[i].handles);
            baseBytes += baseline[i].privateBytes;
            endBytes += end[i].privateBytes;
        }
        double bytesGrowth = baseBytes ? 100.0 * (double(endBytes) - double(baseBytes)) / double(baseBytes) : 0.0;
        std::printf("views opened %u, stream messages shown %llu, windows churned %llu\n", views_, shown_,
                    churned_.load());
        std::printf("soak: %llu messages, %llu lost, handles %+lld, bytes %+.1f%%\n", sent_.load(), lost_, handleGrowth,
                    bytesGrowth);
        std::fflush(stdout);
    }

    ~Soak() {
        stop_ = true;
        if (frame_ && IsWindow(frame_)) {
            PostMessageW(frame_, WM_COMMAND, kExitCommand, 0);
            if (!vistrel_.WaitForExit(20000)) std::printf("Vistrel did not exit\n");
        }
        for (HelperProcess* helper : {&churn_, &stream_}) {
            if (helper->Running()) helper->Ask("quit");
        }
    }

private:
    static bool Fail(const char* what) {
        std::printf("soak: %s\n", what);
        return false;
    }

    static bool StartHelper(HelperProcess& helper) {
        if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe"))) return false;
        std::string ready;
        return helper.ReadLine(ready, 20000) && ready == "ready";
    }

    // Windows come and go in the other helper, each retitled once.
    void Churn() {
        for (unsigned index = 0; !stop_; ++index) {
            std::string window = churn_.Ask("create SoakChurn Churn" + std::to_string(index), 20000);
            churn_.Ask("settext " + window + " Retitled" + std::to_string(index), 20000);
            churn_.Ask("destroy " + window, 20000);
            ++churned_;
            Sleep(20);
        }
    }

    // A steady stream to the watched window; wParam numbers the messages.
    void Stream() {
        const int kBurst = 10;
        while (!stop_) {
            for (int i = 0; i < kBurst; ++i) {
                DWORD_PTR ignored;
                SendMessageTimeoutW(target_, kStreamMessage, static_cast<WPARAM>(sent_.load()), 0, SMTO_ABORTIFHUNG, 5000,
                                    &ignored);
                ++sent_;
            }
            Sleep(1000 * kBurst / kStreamPerSecond);
        }
    }

    // Opens the message view (by the command line the first time, then by the
    // handle dialog), lets the stream run through it, counts the gaps in what
    // it shows and closes it.
    bool OneView(bool first, unsigned periodMs) {
        if (!first && !OpenMessagesByHandle(frame_, target_, 20000))
            return Fail("the handle dialog did not open a view");
        HWND view = RemoteMessageView(frame_, target_, 20000).View();
        if (!view) return Fail("no message view");
        ++views_;
        testsupport::PumpFor(periodMs);
        std::vector<unsigned> numbers = StreamNumbersShown(GetDlgItem(view, 1), vistrel_.ProcessId());
        shown_ += numbers.size();
        lost_ += Gaps(numbers);
        return Close(view);
    }

    bool Close(HWND view) {
        HMENU menu = LoadProgramMenu(kMessagesMenuId);
        UINT close = MenuCommand(menu, L"File", L"Close");
        DestroyMenu(menu);
        if (!close) return Fail("no File > Close in the message window's menu");
        DWORD_PTR ignored;
        SendMessageTimeoutW(frame_, WM_COMMAND, close, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
        return PumpUntil([&] { return !IsWindow(view); }, 20000) || Fail("the message view did not close");
    }

    VistrelProcess vistrel_;
    HelperProcess churn_, stream_;
    HWND target_ = nullptr;
    HWND frame_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<unsigned long long> sent_{0}, churned_{0};
    unsigned views_ = 0;
    unsigned long long shown_ = 0, lost_ = 0;
};
}  // namespace

int wmain(int argc, wchar_t** argv) {
    unsigned seconds = Configured(argc, argv, 1, L"SOAK_SECONDS", 600);
    unsigned periodMs = Configured(argc, argv, 2, L"SOAK_PERIOD_MS", 3000);
    std::printf("soak for %u s, message view opened and closed every %u ms\n", seconds, periodMs);
    Soak soak;
    if (!soak.Start()) return 1;
    soak.Run(seconds, periodMs);
    return 0;
}
