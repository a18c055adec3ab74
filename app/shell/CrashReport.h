// What Vistrel does when it crashes: the crash component's account of the
// fault goes to the log, then the user is told where to find it.
#pragma once
#include <windows.h>

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info);
