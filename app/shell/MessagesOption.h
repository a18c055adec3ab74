// The "--messages HWND" option of Vistrel's command line.
#pragma once
#include <windows.h>

// The window of a "--messages HWND" option (handle in hexadecimal); false when
// there is none. A malformed handle is logged and gives false.
bool MessagesOptionWindow(const wchar_t* commandLine, HWND& window);
