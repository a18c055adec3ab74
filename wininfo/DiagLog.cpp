/*
 * Forwards diagnostic lines to functions found by ordinal in log.dll and held in volatile globals.
 * A null pointer drops the line. DiagLog and DiagLogNoWait format into a 2048-character buffer and
 * pass it as one "%s" argument, so the log component never parses the caller's format.
 * DiagLogBindFromFolder records the module it loaded so that DiagLogRelease can free it.
 */
#include "DiagLog.h"
#include <cstdarg>
#include "StringUtil.h"
#include <cwchar>

namespace {
typedef void(__cdecl* WriteTextFn)(const char*);
typedef void(__cdecl* WriteFormatFn)(const wchar_t*, ...);

WriteTextFn volatile g_writeText;
WriteFormatFn volatile g_writeFormat;
WriteFormatFn volatile g_writeFormatNoWait;
HMODULE g_loadedHere;  // the log.dll DiagLogBindFromFolder loaded

void WriteLine(WriteFormatFn write, const wchar_t* format, va_list args) {
    if (!write || !format) return;
    wchar_t line[2048];
    // A 2047 limit leaves a slot for the terminator. When the output is cut short, _vsnwprintf
    // returns a negative count and may not terminate the buffer, so a 3000-character line keeps
    // 2047 characters, ended at line[2047].
    int written = _vsnwprintf(line, 2047, format, args);
    line[written >= 0 && written < 2047 ? written : 2047] = 0;
    write(L"%s", line);
}
}  // namespace

void DiagLogBind(HMODULE logModule) {
    if (!logModule) return;
    // A missing ordinal leaves its pointer null, so only that kind of line is dropped.
    g_writeText = reinterpret_cast<WriteTextFn>(GetProcAddress(logModule, MAKEINTRESOURCEA(1)));
    g_writeFormat = reinterpret_cast<WriteFormatFn>(GetProcAddress(logModule, MAKEINTRESOURCEA(3)));
    g_writeFormatNoWait = reinterpret_cast<WriteFormatFn>(GetProcAddress(logModule, MAKEINTRESOURCEA(4)));
}

bool DiagLogBindFromFolder(const wchar_t* folder) {
    wchar_t path[MAX_PATH];
    if (_snwprintf(path, MAX_PATH, L"%s\\log.dll", folder) < 0) return false;
    path[MAX_PATH - 1] = 0;
    HMODULE log = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DiagLogBind(log);
    // Loading the same module again returns the recorded handle with one more reference, which is
    // then freed.
    void* earlier = log ? InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_loadedHere), log, nullptr)
                        : nullptr;
    if (log && earlier == log) FreeLibrary(log);  // bound from here before: one reference is enough
    return DiagLogBound();
}

void DiagLogRelease() {
    // The pointers are cleared before the module is freed, so later writes drop lines instead of
    // calling into a freed module.
    g_writeText = nullptr;
    g_writeFormat = nullptr;
    g_writeFormatNoWait = nullptr;
    HMODULE log = static_cast<HMODULE>(InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&g_loadedHere), nullptr));
    if (log) FreeLibrary(log);
}

bool DiagLogBound() { return g_writeFormat != nullptr; }

void DiagLog(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(g_writeFormat, format, args);
    va_end(args);
}

void DiagLogNoWait(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(g_writeFormatNoWait, format, args);
    va_end(args);
}

void DiagLogText(const char* text) {
    // The pointer is copied once, so the null check and the call use the same value.
    WriteTextFn write = g_writeText;
    if (write && text) write(text);
}

void DiagLogBindBeside(HMODULE module) {
    static volatile LONG tried;
    // Only the first unbound call tries to bind; a failed attempt is not retried.
    if (DiagLogBound() || InterlockedExchange(&tried, 1)) return;
    DiagLogBindFromFolder(ModuleDirectory(module));
}
