// Diagnostic lines through the log component (log.dll, bound by ordinal at run
// time). Until a deliverable binds it, lines are dropped: logging never changes
// what the caller does next.
#pragma once
#include <windows.h>

// Binds ordinals 1 and 3 of an already loaded log.dll.
void DiagLogBind(HMODULE logModule);
// Loads "log.dll" from the given folder (not from the process's search path) and binds it.
bool DiagLogBindFromFolder(const wchar_t* folder);
bool DiagLogBound();
// Unbinds, and frees the log.dll that DiagLogBindFromFolder loaded: a library
// that leaves a process takes what it loaded with it.
void DiagLogRelease();

// One line in the wide printf notation ("%s" wide text, "%S" 8-bit text).
void DiagLog(const wchar_t* format, ...);
// The same, for code that must not wait (an entry point under the loader
// lock): the line never waits for another process's append. Dropped when the
// bound log component cannot write that way.
void DiagLogNoWait(const wchar_t* format, ...);
// One line of 8-bit text, as given.
void DiagLogText(const char* text);

// Binds the log.dll that lies beside the given module, once per process (the
// outside components call this before their first line; never from DllMain).
void DiagLogBindBeside(HMODULE module);
