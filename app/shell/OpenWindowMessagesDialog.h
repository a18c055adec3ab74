// The dialog that opens the message window of a window given by its handle.
#pragma once
#include <windows.h>

// Asks for a handle in hexadecimal and opens that window's messages.
void RunOpenWindowMessagesDialog(HWND owner);
