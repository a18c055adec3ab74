// ControlTarget: a program whose windows carry the class names of controls
// without being controls, so that a test can send them control messages with
// any structure, bad pointers included, and watch what the hook library
// decodes inside this process.
//   mimic CLASS        -> hex handle of a new window of a local class CLASS
//   tabitem HWND TEXT  -> hex result of TCM_INSERTITEMW with TEXT
//   badtabitem HWND    -> hex address of the text pointer of a TCM_SETITEMW
//                         whose TCITEM points at released memory
//   and the window commands of every helper (CommandLoop.h)
#include <windows.h>
#include <commctrl.h>
#include "CommandLoop.h"

namespace {
HWND Mimic(const std::wstring& className) {
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className.c_str();
    RegisterClassExW(&wc);
    return CreateWindowExW(0, className.c_str(), L"", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

LPWSTR ReleasedText() {
    void* memory = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(memory, 0, MEM_RELEASE);
    return static_cast<LPWSTR>(memory);
}

LRESULT SendTabItem(HWND window, UINT message, LPWSTR text) {
    TCITEMW item = {TCIF_TEXT, 0, 0, text, 0, 0, 0};
    return SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(&item));
}

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "mimic") {
        std::string className;
        in >> className;
        AnswerHex(reinterpret_cast<ULONG_PTR>(Mimic(WidenUtf8(className))));
    } else if (verb == "tabitem") {
        HWND window = ReadWindow(in);
        std::wstring text = WidenUtf8(RestOf(in));
        AnswerHex(static_cast<ULONG_PTR>(SendTabItem(window, TCM_INSERTITEMW, &text[0])));
    } else if (verb == "badtabitem") {
        HWND window = ReadWindow(in);
        LPWSTR text = ReleasedText();
        SendTabItem(window, TCM_SETITEMW, text);
        AnswerHex(reinterpret_cast<ULONG_PTR>(text));
    } else {
        return RunWindowCommand(verb, in);
    }
    return true;
}
}  // namespace

int wmain() { return RunCommandLoop(Run); }
