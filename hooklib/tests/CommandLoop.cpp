/*
 * A detached reader thread reads standard input line by line and posts each line, as a heap
 * string, to the GUI thread's queue. At end of input it posts WM_QUIT. RunCommandLoop runs that
 * thread's message loop, passes each posted line to run and then deletes it, and dispatches every
 * other message as usual. Each answer is one line on standard output, flushed at once so the
 * driving test sees it without waiting. The parse helpers read hex windows and numbers, the rest
 * of a line, and UTF-8 text.
 */
#include "CommandLoop.h"
#include <cstdio>
#include <thread>

namespace {
constexpr UINT kRunCommand = WM_APP + 100;
DWORD g_guiThread;

void ReadCommands() {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, stdin)) {
        // Ownership passes to the GUI thread, which deletes the string after running it.
        std::string* line = new std::string(buffer);
        while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
        while (!PostThreadMessageW(g_guiThread, kRunCommand, 0, reinterpret_cast<LPARAM>(line))) Sleep(10);
    }
    PostThreadMessageW(g_guiThread, WM_QUIT, 0, 0);
}
}  // namespace

int RunCommandLoop(bool (*run)(const std::string& line)) {
    g_guiThread = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists before the reader posts
    std::thread(ReadCommands).detach();
    AnswerLine("ready");
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Posted commands carry no window, which tells them apart from window messages that happen
        // to share the number.
        if (msg.hwnd == nullptr && msg.message == kRunCommand) {
            std::string* line = reinterpret_cast<std::string*>(msg.lParam);
            bool goOn = run(*line);
            delete line;
            if (!goOn) break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

void AnswerLine(const std::string& text) {
    printf("%s\n", text.c_str());
    fflush(stdout);
}

void AnswerHex(unsigned long long value) {
    printf("%llx\n", value);
    fflush(stdout);
}

void AnswerNumber(unsigned long long value) {
    printf("%llu\n", value);
    fflush(stdout);
}

HWND ReadWindow(std::istringstream& in) {
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(ReadHex(in)));
}

unsigned long long ReadHex(std::istringstream& in) {
    unsigned long long value = 0;
    in >> std::hex >> value >> std::dec;
    return value;
}

std::string RestOf(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

std::wstring WidenUtf8(const std::string& utf8) {
    std::wstring out(utf8.size(), L'\0');
    // UTF-8 never yields more UTF-16 units than bytes, so the byte count is room enough. On
    // failure units is 0, and the result is empty.
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], int(out.size()));
    out.resize(units > 0 ? units : 0);
    return out;
}
