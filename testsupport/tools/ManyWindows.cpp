// ManyWindows: a helper process with thousands of real windows for the window
// list's benchmark and tests, driven over standard input like the other helpers.
//   build N   -> "ok": N windows, top-level windows of 100 children each
//   extra N   -> hex handle of a new top-level window with N children
//   drop HWND -> "ok": destroys a window and its children
#include <windows.h>
#include "CommandLoop.h"

namespace {
const wchar_t kClass[] = L"BenchTreeWindow";
const int kChildrenPerTop = 99;

void EnsureClass() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
}

HWND Make(HWND parent, int index) {
    wchar_t title[32];
    wsprintfW(title, L"Window %d", index);
    DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    return CreateWindowExW(0, kClass, title, style, 0, 0, 20, 20, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A top-level window and `children` children of it.
HWND MakeFamily(int children, int& made) {
    HWND top = Make(nullptr, made++);
    for (int child = 0; child < children; ++child) Make(top, made++);
    return top;
}

bool Run(const std::string& verb, std::istringstream& in) {
    int count = 0;
    if (verb == "build") {
        in >> count;
        int made = 0;
        while (made < count) MakeFamily(kChildrenPerTop, made);
        AnswerLine("ok");
    } else if (verb == "extra") {
        in >> count;
        int made = 0;
        AnswerHex(reinterpret_cast<ULONG_PTR>(MakeFamily(count, made)));
    } else if (verb == "drop") {
        DestroyWindow(ReadWindow(in));
        AnswerLine("ok");
    } else {
        return RunWindowCommand(verb, in);
    }
    return true;
}
}  // namespace

int wmain() {
    EnsureClass();
    return RunCommandLoop(Run);
}
