/*
 * Gathers what can be read about one process into a ProcessFacts record. OpenProcessForFacts opens
 * a handle with the richest rights the process allows. GatherProcessFacts then fills the record
 * from up to three sources in order: the image path looked up by id, the handle (exit code, times,
 * memory counters, full image name), and, only while no exit is known, one toolhelp snapshot plus
 * a walk of the top-level windows. psapi's memory call is bound at run time and resolved only
 * once.
 */
#include "ProcessFacts.h"
#include <tlhelp32.h>
#include "WindowInfo.h"

namespace {
// psapi's memory counters, bound at run time like the rest of psapi.
struct MemoryCounters {
    // The fields must keep this order and these types, because a pointer to this struct is handed
    // to the system's memory call; cb must hold the structure's size, and it is set where the
    // struct is used.
    DWORD cb;
    DWORD PageFaultCount;
    SIZE_T PeakWorkingSetSize;
    SIZE_T WorkingSetSize;
    SIZE_T QuotaPeakPagedPoolUsage;
    SIZE_T QuotaPagedPoolUsage;
    SIZE_T QuotaPeakNonPagedPoolUsage;
    SIZE_T QuotaNonPagedPoolUsage;
    SIZE_T PagefileUsage;
    SIZE_T PeakPagefileUsage;
};
typedef BOOL(WINAPI* MemoryInfoFn)(HANDLE, MemoryCounters*, DWORD);
typedef BOOL(WINAPI* FullImageNameFn)(HANDLE, DWORD, wchar_t*, DWORD*);

constexpr DWORD kLimitedQuery = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION (Vista and later)

// Richest first; each step asks for less. Reading memory counters needs the
// query and read rights; path, times and exit code need only the limited query.
const DWORD kAccessSteps[] = {
    PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE,
    kLimitedQuery | PROCESS_VM_READ | SYNCHRONIZE,
    PROCESS_QUERY_INFORMATION | SYNCHRONIZE,
    kLimitedQuery | SYNCHRONIZE,
};

MemoryInfoFn MemoryInfoEntry() {
    // Resolved on the first call and cached in a function-local static, a null result included.
    // K32GetProcessMemoryInfo in kernel32 is preferred; otherwise psapi.dll is loaded and never
    // freed, so the pointer stays valid for the life of the program.
    static MemoryInfoFn entry = [] {
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        auto found = kernel ? reinterpret_cast<MemoryInfoFn>(GetProcAddress(kernel, "K32GetProcessMemoryInfo")) : nullptr;
        if (found) return found;
        HMODULE psapi = LoadLibraryW(L"psapi.dll");
        return psapi ? reinterpret_cast<MemoryInfoFn>(GetProcAddress(psapi, "GetProcessMemoryInfo")) : nullptr;
    }();
    return entry;
}

WString FullImageName(HANDLE process) {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // Unlike MemoryInfoEntry, this is looked up on every call; when kernel32 lacks it, the result
    // is an empty path.
    auto query = kernel ? reinterpret_cast<FullImageNameFn>(GetProcAddress(kernel, "QueryFullProcessImageNameW")) : nullptr;
    wchar_t path[520] = {};
    // size goes in as the buffer's capacity in characters and comes back as the length written
    // without the terminator, and that length sets the WString's length.
    DWORD size = 520;
    if (!process || !query || !query(process, 0, path, &size)) return WString();
    return WString(path, static_cast<int>(size));
}

void ReadSystemLists(ProcessFacts& facts) {
    // One snapshot serves both the process and thread lists, so the threads are taken at the same
    // moment as the process entry.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W process = {sizeof process};
    // The loop runs through the whole list; listed is set only when the id appears in the
    // snapshot.
    for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process)) {
        if (process.th32ProcessID != facts.processId) continue;
        facts.listed = true;
        facts.parentId = process.th32ParentProcessID;
        facts.basePriority = process.pcPriClassBase;
    }
    // A second pass over the same snapshot looks up the parent's name; when the parent is not in
    // it, parentImage stays empty and the page reports the parent as no longer running.
    if (facts.listed && facts.parentId) {
        // Process32FirstW needs dwSize set before it is called.
        process.dwSize = sizeof process;
        for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process))
            if (process.th32ProcessID == facts.parentId) facts.parentImage = process.szExeFile;
    }
    THREADENTRY32 thread = {sizeof thread};
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        if (thread.th32OwnerProcessID == facts.processId) facts.threads.push_back({thread.th32ThreadID, thread.tpBasePri});
    CloseHandle(snapshot);
}

void ReadThroughHandle(HANDLE process, ProcessFacts& facts) {
    DWORD code = 0;
    // STILL_ACTIVE marks a running process, and any other code is taken as the exit code; when the
    // call fails, running and exitKnown both stay false.
    if (GetExitCodeProcess(process, &code)) {
        facts.running = code == STILL_ACTIVE;
        facts.exitKnown = !facts.running;
        facts.exitCode = code;
    }
    // Only timesKnown tells whether the four times may be shown.
    facts.timesKnown = GetProcessTimes(process, &facts.created, &facts.exited, &facts.kernel, &facts.user) != FALSE;
    MemoryCounters counters = {sizeof counters};
    if (MemoryInfoFn memoryInfo = MemoryInfoEntry(); memoryInfo && memoryInfo(process, &counters, sizeof counters)) {
        facts.memoryKnown = true;
        facts.workingSet = counters.WorkingSetSize;
        facts.peakWorkingSet = counters.PeakWorkingSetSize;
        facts.pagefileUsage = counters.PagefileUsage;
        facts.peakPagefileUsage = counters.PeakPagefileUsage;
        facts.pageFaults = counters.PageFaultCount;
    }
    // The path comes from the handle only when the lookup by id found none.
    if (facts.imagePath.IsEmpty()) facts.imagePath = FullImageName(process);
}

struct WindowSearch {
    DWORD processId;
    std::vector<ProcessWindow>* windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // EnumWindows yields top-level windows only; a window of another process is skipped and the
    // walk goes on.
    if (owner != wanted->processId) return TRUE;
    WindowInfo info(window);
    wanted->windows->push_back({window, info.ClassName(), info.WindowText(), IsWindowVisible(window) != FALSE});
    return TRUE;
}
}  // namespace

HANDLE OpenProcessForFacts(DWORD processId, DWORD& granted) {
    granted = 0;
    // The steps of kAccessSteps are tried in order and the first that opens wins, with granted set
    // to exactly the rights asked at that step; when every step fails, the last OpenProcess error
    // is left for the caller to report.
    for (DWORD access : kAccessSteps) {
        if (HANDLE process = OpenProcess(access, FALSE, processId)) {
            granted = access;
            return process;
        }
    }
    return nullptr;
}

ProcessFacts GatherProcessFacts(DWORD processId, HANDLE process) {
    ProcessFacts facts;
    facts.processId = processId;
    wchar_t path[520] = {};
    // The path is read by id first, so it is known even when no handle could be opened.
    if (ProcessImagePath(processId, path, 520) > 0) facts.imagePath = path;
    // With no handle, exitKnown stays false and the system lists are read below.
    if (process) ReadThroughHandle(process, facts);
    // A process that has ended keeps its id for as long as we hold its handle,
    // but its threads and windows are gone.
    if (!facts.exitKnown) {
        ReadSystemLists(facts);
        WindowSearch search = {processId, &facts.windows};
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    }
    return facts;
}
