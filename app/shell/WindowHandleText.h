// Window handles as the user types them: hexadecimal, with or without "0x".
#pragma once
#include <windows.h>

// False for empty text, anything but hex digits, or more digits than a
// handle of this build holds;
// the handle is then untouched. Whether it names a window is not checked.
bool ParseWindowHandle(const wchar_t* text, HWND& window);
