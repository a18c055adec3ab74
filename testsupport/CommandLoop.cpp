/*
 * Runs a helper program's commands on its GUI thread. A detached reader thread takes standard
 * input line by line and posts each line to the GUI thread's queue as a heap string.
 * RunCommandLoop takes those posts between ordinary window messages, hands them to RunLine and
 * frees them. RunLine answers ping and quit itself and leaves every other verb to the caller's
 * CommandRunner, which may use RunWindowCommand and the Read and Answer helpers. g_guiThread must
 * be set before the reader starts, and each answer is one flushed line on standard output.
 */
#include "CommandLoop.h"
#include <cstdio>
#include <thread>

namespace {
// A thread message whose lParam carries the heap string of one input line.
constexpr UINT kRunCommand = WM_APP + 100;
// Written by RunCommandLoop before the reader thread is started, and afterwards only read by that
// thread.
DWORD g_guiThread;

void ReadCommands() {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, stdin)) {
        // Ownership passes with the post; the GUI thread deletes the string after running it.
        std::string* line = new std::string(buffer);
        while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
        while (!PostThreadMessageW(g_guiThread, kRunCommand, 0, reinterpret_cast<LPARAM>(line))) Sleep(10);
    }
    // End of input ends the GUI loop as quit does, but without the "bye" answer.
    PostThreadMessageW(g_guiThread, WM_QUIT, 0, 0);
}
}  // namespace

namespace {
// False when the program is to end.
bool RunLine(CommandRunner run, const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "quit") {
        // Answers before returning false, so the test sees "bye" before the process ends.
        AnswerLine("bye");
        return false;
    }
    if (verb == "ping") {
        AnswerLine("pong");
    } else if (!run(verb, in)) {
        AnswerLine("unknown command");
    }
    return true;
}
}  // namespace

int RunCommandLoop(CommandRunner run) {
    g_guiThread = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists before the reader posts
    std::thread(ReadCommands).detach();
    AnswerLine("ready");
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Thread messages have no window, so they must be caught here; DispatchMessageW would have
        // no window procedure to send them to.
        if (msg.hwnd == nullptr && msg.message == kRunCommand) {
            std::string* line = reinterpret_cast<std::string*>(msg.lParam);
            bool goOn = RunLine(run, *line);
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
    // Flushed on every answer, because standard output is a pipe to the test, which would
    // otherwise wait on buffered text.
    fflush(stdout);
}

void AnswerHex(unsigned long long value) {
    // Lowercase hex with no "0x" prefix.
    printf("%llx\n", value);
    fflush(stdout);
}

void AnswerNumber(unsigned long long value) {
    printf("%llu\n", value);
    fflush(stdout);
}

HWND ReadWindow(std::istringstream& in) {
    // An unreadable handle gives 0, a null HWND.
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(ReadHex(in)));
}

unsigned long long ReadHex(std::istringstream& in) {
    unsigned long long value = 0;
    in >> std::hex >> value >> std::dec;
    return value;
}

std::string RestOf(std::istringstream& in) {
    std::string rest;
    // Skips the blanks after the last word read, then keeps the rest of the line, inner spaces
    // included.
    std::getline(in >> std::ws, rest);
    return rest;
}

std::wstring WidenUtf8(const std::string& utf8) {
    // One UTF-16 unit per UTF-8 byte is always enough room; a failed conversion yields an empty
    // string.
    std::wstring out(utf8.size(), L'\0');
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], int(out.size()));
    out.resize(units > 0 ? units : 0);
    return out;
}

bool RunWindowCommand(const std::string& verb, std::istringstream& in) {
    if (verb == "show" || verb == "hide") {
        ShowWindow(ReadWindow(in), verb == "show" ? SW_SHOW : SW_HIDE);
        AnswerLine("ok");
    } else if (verb == "destroy") {
        DestroyWindow(ReadWindow(in));
        AnswerLine("ok");
    } else if (verb == "settext") {
        HWND hwnd = ReadWindow(in);
        SetWindowTextW(hwnd, WidenUtf8(RestOf(in)).c_str());
        AnswerLine("ok");
    } else if (verb == "move") {
        HWND hwnd = ReadWindow(in);
        int x = 0, y = 0, w = 0, h = 0;
        in >> x >> y >> w >> h;
        MoveWindow(hwnd, x, y, w, h, TRUE);
        AnswerLine("ok");
    } else if (verb == "send" || verb == "post") {
        HWND hwnd = ReadWindow(in);
        unsigned long long msg = 0, wParam = 0, lParam = 0;
        in >> std::hex >> msg >> wParam >> lParam;
        if (verb == "send") {
            // Cast to ULONG_PTR so that a negative LRESULT prints as its unsigned bit pattern.
            AnswerHex(static_cast<ULONG_PTR>(SendMessageW(hwnd, UINT(msg), WPARAM(wParam), LPARAM(lParam))));
        } else {
            PostMessageW(hwnd, UINT(msg), WPARAM(wParam), LPARAM(lParam));
            AnswerLine("ok");
        }
    } else if (verb == "pid") {
        AnswerNumber(GetCurrentProcessId());
    } else {
        return false;
    }
    return true;
}
