// Lines from every process that loads this library go to one file. The file's
// path lives in a section shared by all copies; each process appends whole lines
// under a named mutex whose wait is short and bounded, so a hooked thread is never
// held up for long, and a line is never torn or lost to a concurrent append.
#define LOG_BUILDING_DLL
#include "LogApi.h"
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {
constexpr DWORD kMutexWaitMs = 200;
constexpr int kLineUnits = 2048;           // longer lines are cut, never dropped
constexpr int kPendingBytes = 64 * 1024;   // lines kept from before the file was named

struct SharedLogState {
    volatile LONG generation;   // changes whenever the path does
    wchar_t path[1024];
};
__attribute__((section(".LogShr_"), shared)) SharedLogState g_shared = {0, {0}};

// Per process.
HANDLE g_mutex;
HANDLE g_file = INVALID_HANDLE_VALUE;
LONG g_fileGeneration = -1;
char g_pending[kPendingBytes];
int g_pendingBytes;

HANDLE LogMutex() {
    if (!g_mutex) {
        HANDLE created = CreateMutexW(nullptr, FALSE, L"Local\\Vistrel-log-append");
        if (created && InterlockedCompareExchangePointer(&g_mutex, created, nullptr)) CloseHandle(created);
    }
    return g_mutex;
}

class MutexHold {
public:
    explicit MutexHold(DWORD waitMs = kMutexWaitMs) : mutex_(LogMutex()) {
        DWORD result = mutex_ ? WaitForSingleObject(mutex_, waitMs) : WAIT_FAILED;
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~MutexHold() {
        if (held_) ReleaseMutex(mutex_);
    }
    bool Held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_;
};

HANDLE OpenForAppend(const wchar_t* path) {
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteAll(HANDLE file, const char* bytes, int count) {
    DWORD written = 0;
    WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr);
}

// The file of the current path, reopened when another process named a new one.
HANDLE CurrentFile() {
    LONG generation = g_shared.generation;
    if (generation != g_fileGeneration) {
        if (g_file != INVALID_HANDLE_VALUE) CloseHandle(g_file);
        g_file = g_shared.path[0] ? OpenForAppend(g_shared.path) : INVALID_HANDLE_VALUE;
        g_fileGeneration = generation;
    }
    return g_file;
}

void KeepPending(const char* bytes, int count) {
    if (g_pendingBytes + count > kPendingBytes) return;
    memcpy(g_pending + g_pendingBytes, bytes, count);
    g_pendingBytes += count;
}

void AppendLine(const char* bytes, int count, DWORD waitMs) {
    MutexHold hold(waitMs);
    if (!hold.Held()) {
        // Another process holds the file for too long: write on our own handle.
        if (!g_shared.path[0]) return;
        HANDLE file = OpenForAppend(g_shared.path);
        if (file == INVALID_HANDLE_VALUE) return;
        WriteAll(file, bytes, count);
        CloseHandle(file);
        return;
    }
    HANDLE file = CurrentFile();
    if (file == INVALID_HANDLE_VALUE) {
        KeepPending(bytes, count);
        return;
    }
    if (g_pendingBytes) {
        WriteAll(file, g_pending, g_pendingBytes);
        g_pendingBytes = 0;
    }
    WriteAll(file, bytes, count);
}

// "2026-12-12 09:30:01.123 pid 1234 tid 5678 text\r\n", as UTF-8, on the stack.
void WriteWideLine(const wchar_t* text, DWORD waitMs = kMutexWaitMs) {
    wchar_t line[kLineUnits + 96];
    SYSTEMTIME now;
    GetLocalTime(&now);
    int prefix = _snwprintf(line, 96, L"%04u-%02u-%02u %02u:%02u:%02u.%03u pid %lu tid %lu ", now.wYear,
                            now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                            GetCurrentProcessId(), GetCurrentThreadId());
    if (prefix < 0) prefix = 0;
    int length = prefix;
    for (const wchar_t* c = text; *c && length < kLineUnits + prefix; ++c) length++;
    wmemcpy(line + prefix, text, length - prefix);
    // A line end that the caller wrote itself is not doubled.
    while (length > prefix && (line[length - 1] == L'\n' || line[length - 1] == L'\r')) --length;
    line[length++] = L'\r';
    line[length++] = L'\n';

    char bytes[(kLineUnits + 96) * 3];
    int count = WideCharToMultiByte(CP_UTF8, 0, line, length, bytes, sizeof bytes, nullptr, nullptr);
    if (count > 0) AppendLine(bytes, count, waitMs);
}
}  // namespace

LOG_API void __cdecl LogWriteText(const char* text) {
    if (!text) return;
    wchar_t wide[kLineUnits + 1];
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kLineUnits);
    if (units <= 0) {  // too long for the buffer: keep what fits
        units = MultiByteToWideChar(CP_ACP, 0, text, kLineUnits / 2, wide, kLineUnits);
        units = units > 0 ? units : 0;
    }
    wide[units < kLineUnits ? units : kLineUnits] = 0;
    WriteWideLine(wide);
}

LOG_API void __cdecl LogOpen(const char* utf8Path) {
    if (!utf8Path || !*utf8Path) return;
    wchar_t path[1024];
    if (!MultiByteToWideChar(CP_UTF8, 0, utf8Path, -1, path, 1024)) return;
    wchar_t full[1024];
    DWORD length = GetFullPathNameW(path, 1024, full, nullptr);
    if (length == 0 || length >= 1024) return;
    MutexHold hold;
    wmemcpy(g_shared.path, full, length + 1);
    InterlockedIncrement(&g_shared.generation);
}

namespace {
void WriteFormatted(DWORD waitMs, const wchar_t* format, va_list args) {
    wchar_t text[kLineUnits + 1];
    int written = _vsnwprintf(text, kLineUnits, format, args);
    text[written >= 0 && written < kLineUnits ? written : kLineUnits] = 0;
    WriteWideLine(text, waitMs);
}
}  // namespace

LOG_API void __cdecl LogWriteFormat(const wchar_t* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    WriteFormatted(kMutexWaitMs, format, args);
    va_end(args);
}

LOG_API void __cdecl LogWriteFormatNoWait(const wchar_t* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    WriteFormatted(0, format, args);
    va_end(args);
}

// The C++ runtime linked into this library keeps a reserve for throwing
// exceptions when memory runs out, taken at load; a library that is loaded
// and freed again and again (with the hook library, in every hooked program)
// must give it back.
namespace __gnu_cxx {
void __freeres();
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        if (g_file != INVALID_HANDLE_VALUE) CloseHandle(g_file);
        if (g_mutex) CloseHandle(g_mutex);
        // A process that ends takes back its memory itself.
        if (!reserved) __gnu_cxx::__freeres();
    }
    return TRUE;
}
