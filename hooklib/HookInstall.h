// Installing and removing the four system-wide hooks.
#pragma once
#include <windows.h>

// Installs each hook whose shared slot is empty; on a failure removes the
// hooks this call installed and returns FALSE.
BOOL InstallHooks(HINSTANCE library);
// Removes every installed hook and clears its slot; FALSE when a removal failed.
BOOL RemoveHooks();
