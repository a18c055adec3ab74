/*
 * Starts a shipped program from the product folder, finds its window, and later asks it to end or
 * ends it by force. The free functions bring a window to a set place, wait until its thread has
 * caught up with what it was sent, and write its screen pixels to a bitmap file. ShippedProgram
 * keeps the process and thread handles from Start until Close; Close clears them, so the
 * destructor's own Close returns at once when Close already ran.
 */
#include "GuidePrograms.h"
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "TestSupport.h"

bool ShippedProgram::Start(const std::wstring& productFolder, const wchar_t* program, const std::wstring& arguments,
                           const std::wstring& workingFolder) {
    // The quotes keep a product folder with spaces from splitting the command line; CreateProcessW
    // may write into the command text, so it gets the string's own writable buffer.
    std::wstring command = L"\"" + testsupport::JoinPath(productFolder, program) + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW startup = {sizeof startup};
    return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, workingFolder.c_str(), &startup,
                          &info_) != FALSE;
}

HWND ShippedProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) {
    return testsupport::FindProcessWindow(info_.dwProcessId, className, timeoutMs);
}

void ShippedProgram::Close(HWND window, UINT closeCommand) {
    if (!info_.hProcess) return;
    if (window && IsWindow(window)) {
        if (closeCommand) PostMessageW(window, WM_COMMAND, closeCommand, 0);
        else PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // With no window there is nothing to ask, so the wait is zero and the process is ended at
    // once; with a window it gets 20 seconds to leave by itself.
    if (WaitForSingleObject(info_.hProcess, window ? 20000 : 0) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 10000);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
    info_ = {};
}

void Settle(HWND window) {
    DWORD_PTR ignored;
    // A sent WM_NULL returns only once the thread has handled the messages before it;
    // SMTO_ABORTIFHUNG and the 10-second limit keep a hung program from stalling the caller.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
}

void Place(HWND window, int x, int y, int width, int height) {
    SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_SHOWWINDOW);
    Settle(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle(window);
    // Controls of other threads (tooltips, docking bars) paint after their own
    // queues run; a moment lets the screen come to rest.
    testsupport::PumpFor(700);
}

bool PictureOf(HWND window, const std::wstring& path) {
    RECT rect = {};
    // A failed query or an empty rectangle gives false rather than an empty bitmap.
    if (!GetWindowRect(window, &rect) || rect.right <= rect.left || rect.bottom <= rect.top) return false;
    return testsupport::WriteBitmapFile(testsupport::CaptureScreen(rect), path);
}
