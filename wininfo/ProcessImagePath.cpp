/*
 * Finds the executable path of a process and, through it, of the process that owns a window.
 * ProcessImagePath chooses by platform family: on NT-family systems it asks PSAPI for the main
 * module's file name and falls back to the limited image-name query, otherwise it walks a toolhelp
 * process snapshot. PSAPI is loaded once and its entry points are kept in a function-local static,
 * while the other helpers look up their functions on each call. Each helper returns a character
 * count, zero on failure, and ProcessImagePath clamps that count and terminates the buffer.
 */
#include "WindowInfo.h"
#include <tlhelp32.h>

namespace {
typedef BOOL(WINAPI* EnumProcessModulesFn)(HANDLE, HMODULE*, DWORD, LPDWORD);
typedef DWORD(WINAPI* GetModuleFileNameExFn)(HANDLE, HMODULE, LPWSTR, DWORD);
typedef DWORD(WINAPI* GetModuleBaseNameFn)(HANDLE, HMODULE, LPWSTR, DWORD);
typedef BOOL(WINAPI* GetModuleInformationFn)(HANDLE, HMODULE, void*, DWORD);
typedef BOOL(WINAPI* QueryFullProcessImageNameFn)(HANDLE, DWORD, LPWSTR, PDWORD);
typedef HANDLE(WINAPI* CreateSnapshotFn)(DWORD, DWORD);
typedef BOOL(WINAPI* Process32Fn)(HANDLE, PROCESSENTRY32W*);

constexpr DWORD kQueryAndReadAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;  // 0x410

// Looked up on first use rather than at start-up, so that merely linking
// this library does no work in a process's start or in a DLL's attach.
struct PsapiFunctions {
    HMODULE library = nullptr;
    EnumProcessModulesFn enumProcessModules = nullptr;
    GetModuleFileNameExFn getModuleFileNameEx = nullptr;
    GetModuleBaseNameFn getModuleBaseName = nullptr;
    GetModuleInformationFn getModuleInformation = nullptr;
    bool available = false;
};

// Built on the first call and kept for the process; available is true only when all four entry
// points were found, and the library is never freed.
const PsapiFunctions& Psapi() {
    static const PsapiFunctions functions = [] {
        PsapiFunctions found;
        found.library = LoadLibraryW(L"PSAPI.DLL");
        if (!found.library) return found;
        auto lookUp = [&](const char* name) { return GetProcAddress(found.library, name); };
        found.enumProcessModules = reinterpret_cast<EnumProcessModulesFn>(lookUp("EnumProcessModules"));
        found.getModuleFileNameEx = reinterpret_cast<GetModuleFileNameExFn>(lookUp("GetModuleFileNameExW"));
        found.getModuleBaseName = reinterpret_cast<GetModuleBaseNameFn>(lookUp("GetModuleBaseNameW"));
        found.getModuleInformation = reinterpret_cast<GetModuleInformationFn>(lookUp("GetModuleInformation"));
        found.available = found.enumProcessModules && found.getModuleFileNameEx && found.getModuleBaseName &&
                          found.getModuleInformation;
        return found;
    }();
    return functions;
}

// A failed GetVersionExW counts as not NT, which sends ProcessImagePath to the toolhelp walk.
bool IsNtFamily() {
    OSVERSIONINFOW version = {sizeof version};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    bool known = GetVersionExW(&version) != FALSE;
#pragma GCC diagnostic pop
    return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

int PathThroughPsapi(DWORD processId, wchar_t* buffer, int size) {
    const PsapiFunctions& psapi = Psapi();
    if (!psapi.available) return 0;
    HANDLE process = OpenProcess(kQueryAndReadAccess, FALSE, processId);
    if (!process) return 0;
    // A null module asks for the file of the process's main executable; the result is a character
    // count, zero on failure.
    int count = static_cast<int>(psapi.getModuleFileNameEx(process, nullptr, buffer, size));
    CloseHandle(process);
    return count;
}

// Processes whose memory we may not read (elevated, protected) still tell
// their image name to a limited query.
int PathThroughLimitedQuery(DWORD processId, wchar_t* buffer, int size) {
    auto query = reinterpret_cast<QueryFullProcessImageNameFn>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryFullProcessImageNameW"));
    if (!query) return 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return 0;
    // The count goes in as the buffer size in characters and comes back as the length written,
    // without the terminator.
    DWORD count = static_cast<DWORD>(size);
    bool ok = query(process, 0, buffer, &count) != FALSE;
    CloseHandle(process);
    return ok ? static_cast<int>(count) : 0;
}

#ifndef _WIN64
static_assert(sizeof(PROCESSENTRY32W) == 556, "the wide process entry as the 9x toolhelp expects it");
#endif

int PathThroughToolhelp(DWORD processId, wchar_t* buffer, int size) {
    HMODULE kernel = LoadLibraryW(L"Kernel32.DLL");
    if (!kernel) return 0;
    auto snapshot = reinterpret_cast<CreateSnapshotFn>(GetProcAddress(kernel, "CreateToolhelp32Snapshot"));
    auto first = reinterpret_cast<Process32Fn>(GetProcAddress(kernel, "Process32FirstW"));
    auto next = reinterpret_cast<Process32Fn>(GetProcAddress(kernel, "Process32NextW"));
    int count = 0;
    // The snapshot is taken only when all three functions were found; otherwise the invalid handle
    // skips the walk and zero is returned.
    HANDLE processes = snapshot && first && next ? snapshot(TH32CS_SNAPPROCESS, 0) : INVALID_HANDLE_VALUE;
    if (processes != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W entry;
        entry.dwSize = sizeof entry;
        for (BOOL more = first(processes, &entry); more; more = next(processes, &entry)) {
            if (entry.th32ProcessID != processId) continue;
            int length = lstrlenW(entry.szExeFile);
            // Copies as much as fits with room for the terminator: a 12-character name in a buffer
            // of 8 gives count 7, and lstrcpynW copies 7 characters plus the 0.
            count = length < size ? length : size - 1;
            lstrcpynW(buffer, entry.szExeFile, count + 1);
            break;
        }
        CloseHandle(processes);
    }
    FreeLibrary(kernel);
    return count;
}
}  // namespace

int ProcessImagePath(DWORD processId, wchar_t* buffer, int size) {
    // With no room, nothing is written and the result is 0.
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    int count = 0;
    if (IsNtFamily()) {
        count = PathThroughPsapi(processId, buffer, size);
        // Only a zero count falls back to the limited query, which writes the buffer afresh.
        if (count == 0) count = PathThroughLimitedQuery(processId, buffer, size);
    } else {
        count = PathThroughToolhelp(processId, buffer, size);
    }
    // Clamps any helper's count into 0 to size - 1 (a count equal to size becomes size - 1), so
    // the terminator below always lands inside the buffer.
    if (count <= 0 || count >= size) count = count >= size ? size - 1 : 0;
    buffer[count] = 0;
    return count;
}

WString WindowInfo::OwnerModule() {
    DWORD processId = 0;
    // An empty string when the window is gone or no process id comes back.
    if (!IsWindow(window_) || !GetWindowThreadProcessId(window_, &processId) || !processId) return WString();
    wchar_t path[520];
    int count = ProcessImagePath(processId, path, 520);
    return WString(path, count);
}
