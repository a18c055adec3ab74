// Finding and reading the windows of a program that a test started.
#pragma once
#include <windows.h>
#include <string>

namespace testsupport {

// The visible top-level window of the class that the process owns; waits for it to appear.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs);

// A window's text asked of the window itself (an edit control of another
// process keeps its own); "<no answer>" when it does not answer in time.
std::wstring TextOf(HWND window);
bool SetTextOf(HWND window, const std::wstring& text);
// The whole text of a window of another process, however long (a view that
// reports its rows as its text); empty when the window does not answer in time.
std::wstring FullTextOf(HWND window);

// True while the window's thread answers messages.
bool Answers(HWND window);

}  // namespace testsupport
