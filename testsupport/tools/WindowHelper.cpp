// WindowHelper: a separate process with real windows that tests drive line by
// line over standard input. Every command runs on the GUI thread and answers
// with one line on standard output.
//   create CLASS [TITLE]         -> hex handle of a new visible top-level window
//   child PARENT CLASS [TITLE]   -> hex handle of a new visible child window
//   show|hide|destroy HWND       -> "ok"
//   settext HWND TEXT            -> "ok"
//   move HWND X Y W H            -> "ok"
//   send HWND MSG WPARAM LPARAM  -> hex result (numbers in hex)
//   post HWND MSG WPARAM LPARAM  -> "ok"
//   pid                          -> process id
//   ping                         -> "pong" (the GUI thread is responsive)
//   hang MS                      -> "ok" after the GUI thread has not pumped for MS milliseconds
//   quit                         -> "bye", then the process ends
#include <windows.h>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

namespace {
constexpr UINT kRunCommand = WM_APP + 100;
DWORD g_guiThread;

std::wstring Widen(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], int(out.size()));
    out.resize(units > 0 ? units : 0);
    return out;
}

void Answer(const char* format, unsigned long long value) {
    printf(format, value);
    printf("\n");
    fflush(stdout);
}

void AnswerText(const char* text) {
    printf("%s\n", text);
    fflush(stdout);
}

HWND ParseWindow(std::istringstream& in) {
    unsigned long long value = 0;
    in >> std::hex >> value >> std::dec;
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
}

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

void EnsureClass(const std::wstring& name) {
    WNDCLASSEXW info = {sizeof info};
    if (GetClassInfoExW(nullptr, name.c_str(), &info) || GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info))
        return;
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

HWND Create(HWND parent, const std::string& className, const std::string& title) {
    std::wstring wideClass = Widen(className);
    EnsureClass(wideClass);
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return CreateWindowExW(0, wideClass.c_str(), Widen(title).c_str(), style, 40, 40, 300, 200, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

bool Run(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "create" || verb == "child") {
        HWND parent = verb == "child" ? ParseWindow(in) : nullptr;
        std::string className;
        in >> className;
        Answer("%llx", reinterpret_cast<ULONG_PTR>(Create(parent, className, Rest(in))));
    } else if (verb == "show" || verb == "hide") {
        ShowWindow(ParseWindow(in), verb == "show" ? SW_SHOW : SW_HIDE);
        AnswerText("ok");
    } else if (verb == "destroy") {
        DestroyWindow(ParseWindow(in));
        AnswerText("ok");
    } else if (verb == "settext") {
        HWND hwnd = ParseWindow(in);
        SetWindowTextW(hwnd, Widen(Rest(in)).c_str());
        AnswerText("ok");
    } else if (verb == "move") {
        HWND hwnd = ParseWindow(in);
        int x = 0, y = 0, w = 0, h = 0;
        in >> x >> y >> w >> h;
        MoveWindow(hwnd, x, y, w, h, TRUE);
        AnswerText("ok");
    } else if (verb == "send" || verb == "post") {
        HWND hwnd = ParseWindow(in);
        unsigned long long msg = 0, wParam = 0, lParam = 0;
        in >> std::hex >> msg >> wParam >> lParam;
        if (verb == "send") {
            Answer("%llx", static_cast<ULONG_PTR>(SendMessageW(hwnd, UINT(msg), WPARAM(wParam), LPARAM(lParam))));
        } else {
            PostMessageW(hwnd, UINT(msg), WPARAM(wParam), LPARAM(lParam));
            AnswerText("ok");
        }
    } else if (verb == "pid") {
        Answer("%llu", GetCurrentProcessId());
    } else if (verb == "ping") {
        AnswerText("pong");
    } else if (verb == "hang") {
        unsigned milliseconds = 0;
        in >> milliseconds;
        Sleep(milliseconds);
        AnswerText("ok");
    } else if (verb == "quit") {
        AnswerText("bye");
        return false;
    } else {
        AnswerText("unknown command");
    }
    return true;
}

void ReadCommands() {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, stdin)) {
        std::string* line = new std::string(buffer);
        while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
        while (!PostThreadMessageW(g_guiThread, kRunCommand, 0, reinterpret_cast<LPARAM>(line))) Sleep(10);
    }
    PostThreadMessageW(g_guiThread, WM_QUIT, 0, 0);
}
}  // namespace

int wmain() {
    g_guiThread = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue before the reader posts
    std::thread reader(ReadCommands);
    reader.detach();
    AnswerText("ready");
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == kRunCommand) {
            std::string* line = reinterpret_cast<std::string*>(msg.lParam);
            bool goOn = Run(*line);
            delete line;
            if (!goOn) break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
