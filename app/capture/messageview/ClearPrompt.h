// The question before a message list is cleared, with its "Don't show this
// again" box; ticking the box turns the warning off whatever the answer.
#pragma once
#include <windows.h>

// True when the list may be cleared (also when the warning is off).
bool ConfirmClearMessages(HWND owner);
