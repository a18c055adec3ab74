// The diagnostic log component. Callers bind its three entries by ordinal.
#pragma once
#include <windows.h>

#ifdef LOG_BUILDING_DLL
#define LOG_API extern "C" __declspec(dllexport)
#else
#define LOG_API extern "C" __declspec(dllimport)
#endif

enum LogOrdinal {
    kLogWriteTextOrdinal = 1,
    kLogOpenOrdinal = 2,
    kLogWriteFormatOrdinal = 3,
    kLogWriteFormatNoWaitOrdinal = 4
};

// Ordinal 1: one line of 8-bit text; safe to call while the process is failing.
LOG_API void __cdecl LogWriteText(const char* line);
// Ordinal 2: later lines of every process go to this file (UTF-8 path).
LOG_API void __cdecl LogOpen(const char* utf8Path);
// Ordinal 3: one line in the wide printf notation ("%s" wide text, "%S" 8-bit text).
LOG_API void __cdecl LogWriteFormat(const wchar_t* format, ...);
// Ordinal 4: as ordinal 3, but never waits for another process's append: when
// the file is busy the line goes through a handle of its own at once. For
// callers that must not wait, such as a library's entry point.
LOG_API void __cdecl LogWriteFormatNoWait(const wchar_t* format, ...);

typedef void(__cdecl* LogWriteTextFn)(const char*);
typedef void(__cdecl* LogOpenFn)(const char*);
typedef void(__cdecl* LogWriteFormatFn)(const wchar_t*, ...);
typedef void(__cdecl* LogWriteFormatNoWaitFn)(const wchar_t*, ...);
