// The common routine of the hook procedures: window-event notifications for
// every window of the process, the watch messages, and decoding for watched
// windows.
#pragma once
#include <windows.h>

void CaptureMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result, bool isReturn,
                    bool posted);

// The reply to WN_WINDOWCREATING for a window being created in this process.
void AskToWatchNewWindow(HWND window);
