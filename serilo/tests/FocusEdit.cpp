// A separate program that holds the keyboard focus in an edit control and
// reports, over standard output, every character typed into it.
// Commands on standard input, one answer line each:
//   focus  take the foreground and put the focus in the edit control
//   clear  forget what was typed and empty the edit control
//   text   what was typed since the last clear (escaped)
//   edit   the edit control's own text (escaped)
//   count  how many characters were typed since the last clear
//   caps   "on" or "off": the Caps Lock state this program sees
//   sink   from now on record characters without passing them to the control
//   quit
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "TypedText.h"

namespace {

HWND frame = nullptr;
HWND edit = nullptr;
WNDPROC editProcedure = nullptr;
std::wstring typed;
bool sink = false;
const UINT WM_COMMAND_LINE = WM_APP + 1;

LRESULT CALLBACK RecordingEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        typed += static_cast<wchar_t>(wParam);
        if (sink) return 0;
    }
    return CallWindowProcW(editProcedure, window, message, wParam, lParam);
}

std::string EditText() {
    int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return EscapeTyped(text);
}

std::string Run(const std::string& command) {
    if (command == "focus") {
        SetForegroundWindow(frame);
        SetActiveWindow(frame);
        SetFocus(edit);
        return GetFocus() == edit ? "ok" : "nofocus";
    }
    if (command == "clear") {
        typed.clear();
        SetWindowTextW(edit, L"");
        return "ok";
    }
    if (command == "text") return EscapeTyped(typed);
    if (command == "edit") return EditText();
    if (command == "count") return std::to_string(typed.size());
    if (command == "caps") return (GetKeyState(VK_CAPITAL) & 1) ? "on" : "off";
    if (command == "sink") {
        sink = true;
        return "ok";
    }
    if (command == "quit") {
        PostQuitMessage(0);
        return "bye";
    }
    return "unknown";
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND_LINE) {
        *reinterpret_cast<std::string*>(lParam) = Run(*reinterpret_cast<const std::string*>(wParam));
        return 0;
    }
    if (message == WM_SIZE && edit) MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI CommandReader(void*) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer;
        SendMessageW(frame, WM_COMMAND_LINE, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&answer));
        std::cout << answer << std::endl;
        if (line == "quit") break;
    }
    PostMessageW(frame, WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int wmain() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = FrameProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Serilo-test-focus";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    frame = CreateWindowExW(0, L"Serilo-test-focus", L"Focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 400,
                            300, nullptr, nullptr, windowClass.hInstance, nullptr);
    edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 0, 0,
                           400, 300, frame, nullptr, windowClass.hInstance, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    editProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingEdit)));
    SetFocus(edit);
    std::cout << "ready" << std::endl;
    CreateThread(nullptr, 0, CommandReader, nullptr, 0, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_CLOSE && message.hwnd == frame) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
