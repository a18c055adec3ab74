// The work a process does once after the library is mapped into it: binding
// the log component beside the library, reading the style table and the
// custom message files, and the first log line. None of it may run in the
// entry point, under the loader lock, because it loads a library, reads files
// and may wait for the log's cross-process lock; it runs on the first call
// into the library instead.
#pragma once
#include "LoadOnce.h"

// True once the process is ready. A hook procedure passes LoadOnce::Wait::No:
// while another thread of its process prepares, it lets its message go by
// rather than wait (that other thread may need a lock this one holds).
bool PrepareProcess(LoadOnce::Wait wait);

// Frees what the preparation built; for the entry point when the library is
// unloaded from a process that goes on running.
void ReleaseProcessState();

// "Attached to process %s" and the like, with the program's full path.
void LogProcessLine(const wchar_t* format);
void LogProcessLineNoWait(const wchar_t* format);
