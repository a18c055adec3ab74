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
//   sendrange HWND MSG COUNT     -> "ok" after sending MSG, MSG+1, ... (MSG in hex; COUNT messages)
//   burst CLASS COUNT            -> after creating COUNT hidden top-level windows of CLASS and then
//                                   destroying them all, their hex handles in creation order
//   quit                         -> "bye", then the process ends
#include <windows.h>
#include <vector>
#include "CommandLoop.h"
#include "TestSupport.h"

namespace {
HWND Create(HWND parent, const std::string& className, const std::string& title) {
    std::wstring wideClass = WidenUtf8(className);
    testsupport::TestWindow::EnsureClass(wideClass.c_str());
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return CreateWindowExW(0, wideClass.c_str(), WidenUtf8(title).c_str(), style, 40, 40, 300, 200, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "create" || verb == "child") {
        HWND parent = verb == "child" ? ReadWindow(in) : nullptr;
        std::string className;
        in >> className;
        AnswerHex(reinterpret_cast<ULONG_PTR>(Create(parent, className, RestOf(in))));
    } else if (verb == "sendrange") {
        HWND window = ReadWindow(in);
        unsigned message = 0, count = 0;
        in >> std::hex >> message >> std::dec >> count;
        for (unsigned index = 0; index < count; ++index) SendMessageW(window, message + index, 0, 0);
        AnswerLine("ok");
    } else if (verb == "burst") {
        std::string className;
        unsigned count = 0;
        in >> className >> count;
        std::wstring wideClass = WidenUtf8(className);
        testsupport::TestWindow::EnsureClass(wideClass.c_str());
        std::vector<HWND> made;
        for (unsigned index = 0; index < count; ++index)
            made.push_back(CreateWindowExW(0, wideClass.c_str(), L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
        std::ostringstream handles;
        for (HWND window : made) {
            DestroyWindow(window);
            handles << (handles.tellp() > 0 ? " " : "") << std::hex << reinterpret_cast<ULONG_PTR>(window);
        }
        AnswerLine(handles.str());
    } else if (verb == "hang") {
        unsigned milliseconds = 0;
        in >> milliseconds;
        Sleep(milliseconds);
        AnswerLine("ok");
    } else {
        return RunWindowCommand(verb, in);
    }
    return true;
}

}  // namespace

int wmain() { return RunCommandLoop(Run); }
