#include "DiagLog.h"
#include <cstdarg>
#include "StringUtil.h"
#include <cwchar>

namespace {
typedef void(__cdecl* WriteTextFn)(const char*);
typedef void(__cdecl* WriteFormatFn)(const wchar_t*, ...);

WriteTextFn volatile g_writeText;
WriteFormatFn volatile g_writeFormat;
}  // namespace

void DiagLogBind(HMODULE logModule) {
    if (!logModule) return;
    g_writeText = reinterpret_cast<WriteTextFn>(GetProcAddress(logModule, MAKEINTRESOURCEA(1)));
    g_writeFormat = reinterpret_cast<WriteFormatFn>(GetProcAddress(logModule, MAKEINTRESOURCEA(3)));
}

bool DiagLogBindFromFolder(const wchar_t* folder) {
    wchar_t path[MAX_PATH];
    if (_snwprintf(path, MAX_PATH, L"%s\\log.dll", folder) < 0) return false;
    path[MAX_PATH - 1] = 0;
    HMODULE log = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DiagLogBind(log);
    return DiagLogBound();
}

bool DiagLogBound() { return g_writeFormat != nullptr; }

void DiagLog(const wchar_t* format, ...) {
    WriteFormatFn write = g_writeFormat;
    if (!write || !format) return;
    wchar_t line[2048];
    va_list args;
    va_start(args, format);
    int written = _vsnwprintf(line, 2047, format, args);
    va_end(args);
    line[written >= 0 && written < 2047 ? written : 2047] = 0;
    write(L"%s", line);
}

void DiagLogText(const char* text) {
    WriteTextFn write = g_writeText;
    if (write && text) write(text);
}

void DiagLogBindBeside(HMODULE module) {
    static volatile LONG tried;
    if (DiagLogBound() || InterlockedExchange(&tried, 1)) return;
    DiagLogBindFromFolder(ModuleDirectory(module));
}
