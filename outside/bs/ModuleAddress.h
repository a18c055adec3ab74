// Describes a code address as module+offset, without allocating: these run
// while the process is failing.
#pragma once
#include <windows.h>

struct ModuleAddress {
    HMODULE module = nullptr;
    char moduleName[MAX_PATH] = "";   // file name only, "?" when no module holds the address
    ULONG_PTR offset = 0;             // from the module's base, or the address itself
    char exportName[128] = "";        // nearest exported name at or below the address, if any
    ULONG_PTR exportOffset = 0;
};

void DescribeAddress(ULONG_PTR address, bool wantExport, ModuleAddress& out);
