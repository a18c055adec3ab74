#include "WindowHandleText.h"
#include <shellapi.h>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include "DiagLog.h"

namespace {
const wchar_t kMessagesOption[] = L"--messages";
}

bool ParseWindowHandle(const wchar_t* text, HWND& window) {
    while (*text == L' ' || *text == L'\t') ++text;
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) text += 2;
    if (!iswxdigit(*text)) return false;
    wchar_t* end = nullptr;
    errno = 0;
    unsigned long long value = wcstoull(text, &end, 16);
    while (*end == L' ' || *end == L'\t') ++end;
    if (*end || errno == ERANGE || value > static_cast<unsigned long long>(UINTPTR_MAX)) return false;
    window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
    return true;
}

bool MessagesOptionWindow(const wchar_t* commandLine, HWND& window) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments) return false;
    bool found = false;
    for (int index = 1; index < count; ++index) {
        if (wcscmp(arguments[index], kMessagesOption) != 0) continue;
        const wchar_t* value = index + 1 < count ? arguments[index + 1] : L"";
        found = ParseWindowHandle(value, window);
        if (!found) DiagLog(L"The option %s needs a window handle in hexadecimal, not \"%s\"", kMessagesOption, value);
        break;
    }
    LocalFree(arguments);
    return found;
}
