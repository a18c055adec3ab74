/*
 * Finds a visible top-level window of another process by its class, and talks to windows through
 * SendMessageTimeoutW. A hung or slow target therefore costs a timeout rather than blocking the
 * test. The search repeats EnumWindows inside PumpUntil, and the text calls ask the window itself.
 */
#include "ProgramWindow.h"
#include "TestSupport.h"

namespace testsupport {
namespace {

constexpr UINT kAnswerTimeoutMs = 3000;

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

// Stops the enumeration at the first match by returning FALSE; class names are compared without
// regard to case.
BOOL CALLBACK Visit(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<Search*>(state);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Starts empty so that a failed GetClassNameW never matches.
    wchar_t className[256] = L"";
    GetClassNameW(window, className, 256);
    if (owner == search.processId && IsWindowVisible(window) && lstrcmpiW(className, search.className) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs) {
    Search search = {processId, className, nullptr};
    PumpUntil(
        [&] {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    // Null when nothing matched within the timeout.
    return search.found;
}

std::wstring TextOf(HWND window) {
    // Holds at most 1023 characters plus the terminator; longer text comes back cut short.
    wchar_t text[1024] = L"";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             kAnswerTimeoutMs, &copied))
        return L"<no answer>";
    return text;
}

std::wstring FullTextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"";
    // One extra unit for the terminator that WM_GETTEXT writes; copied does not count it.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 10000,
                        &copied);
    // If the second call fails, copied stays 0 and the text comes back empty.
    text.resize(copied);
    return text;
}

bool SetTextOf(HWND window, const std::wstring& text) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &result) != 0;
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    // WM_NULL does nothing, so success shows only that the thread pumped its queue within 3000 ms.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result) != 0;
}

}  // namespace testsupport
