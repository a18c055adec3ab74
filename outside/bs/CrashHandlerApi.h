// The crash handler component (bs.dll): a process-wide unhandled-exception
// filter that hands the failing program one chance to write down what happened.
#pragma once
#include <windows.h>

#ifdef BS_BUILDING_DLL
#define BS_API extern "C" __declspec(dllexport)
#else
#define BS_API extern "C" __declspec(dllimport)
#endif

// Called once, on the failing thread, with the exception information. Its
// result is the filter's result: EXCEPTION_EXECUTE_HANDLER (1) ends the process.
typedef LONG(WINAPI* CrashCallback)(EXCEPTION_POINTERS* info);

// Bits of the option value of the stack trace functions (15 = all of them).
enum CrashTraceOption : DWORD {
    kTraceModuleOffset = 0x1,  // "module.dll+0x1234"
    kTraceAddress = 0x2,       // the absolute return address
    kTraceNearestExport = 0x4, // "(ExportedName+0x12)" when the module exports one below the address
    kTraceFrameNumber = 0x8,   // "#00 " in front of each line
    kTraceEverything = 0xF,
};

// Registers (or, with null, removes) the callback; false when the filter could not be installed.
BS_API BOOL __cdecl SetCrashHandlerFilter(CrashCallback callback);
// Texts about the fault; each is a terminated 8-bit string that stays valid until the next call.
BS_API const char* __cdecl GetFaultReason(EXCEPTION_POINTERS* info);
BS_API const char* __cdecl GetRegisterString(EXCEPTION_POINTERS* info);
// Walks the stack of the faulting context: the first call starts the walk, the
// next ones go on; null when there are no more frames.
BS_API const char* __cdecl GetFirstStackTraceString(DWORD options, EXCEPTION_POINTERS* info);
BS_API const char* __cdecl GetNextStackTraceString(DWORD options, EXCEPTION_POINTERS* info);

typedef BOOL(__cdecl* SetCrashHandlerFilterFn)(CrashCallback);
typedef const char*(__cdecl* GetFaultReasonFn)(EXCEPTION_POINTERS*);
typedef const char*(__cdecl* GetRegisterStringFn)(EXCEPTION_POINTERS*);
typedef const char*(__cdecl* GetStackTraceStringFn)(DWORD, EXCEPTION_POINTERS*);
