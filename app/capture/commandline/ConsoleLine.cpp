#include "ConsoleLine.h"

namespace {
// The standard handles the program was started with, kept before joining a
// console, which may put that console's handles in their place.
HANDLE g_output = GetStdHandle(STD_OUTPUT_HANDLE);
HANDLE g_error = GetStdHandle(STD_ERROR_HANDLE);

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// The joined console's screen buffer, for a handle that was not redirected:
// a GUI program started from a console gets no standard handles of its own.
HANDLE ConsoleOutput() {
    static HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    return output;
}

void WriteUtf8(HANDLE handle, const std::wstring& text) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], bytes, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}
}  // namespace

bool JoinParentConsole() {
    g_output = GetStdHandle(STD_OUTPUT_HANDLE);
    g_error = GetStdHandle(STD_ERROR_HANDLE);
    return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
}

void WriteConsoleLine(DWORD standardHandle, const std::wstring& text) {
    std::wstring line = text + L"\r\n";
    HANDLE handle = standardHandle == STD_ERROR_HANDLE ? g_error : g_output;
    bool redirected = handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
    if (redirected && !IsConsole(handle)) {
        WriteUtf8(handle, line);
        return;
    }
    HANDLE console = redirected ? handle : ConsoleOutput();
    if (console == INVALID_HANDLE_VALUE || !IsConsole(console)) return;
    DWORD written = 0;
    WriteConsoleW(console, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
