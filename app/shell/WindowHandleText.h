// Window handles typed by the user or given on the command line, in hexadecimal
// as the suite shows them ("000A01C4", "0xA01C4").
#pragma once
#include <windows.h>

// False when the text is not a hexadecimal number that fits a handle.
bool ParseWindowHandle(const wchar_t* text, HWND& window);
// The window of a "--messages HWND" option in the command line; false when
// there is none. A malformed handle is logged and gives false.
bool MessagesOptionWindow(const wchar_t* commandLine, HWND& window);
