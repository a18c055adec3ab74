/*
 * Finds a "--messages" argument in a command line split by CommandLineToArgvW, and reads the
 * window handle that follows it.
 */
#include "MessagesOption.h"
#include <shellapi.h>
#include <cwchar>
#include "DiagLog.h"
#include "WindowHandleText.h"

namespace {
const wchar_t kMessagesOption[] = L"--messages";
}

bool MessagesOptionWindow(const wchar_t* commandLine, HWND& window) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments) return false;
    bool found = false;
    // Index 0 is the program path; only the first "--messages" counts, because the loop stops
    // there.
    for (int index = 1; index < count; ++index) {
        if (wcscmp(arguments[index], kMessagesOption) != 0) continue;
        // An option that ends the line is checked with an empty value instead of reading past the
        // array.
        const wchar_t* value = index + 1 < count ? arguments[index + 1] : L"";
        found = ParseWindowHandle(value, window);
        if (!found) DiagLog(L"The option %s needs a window handle in hexadecimal, not \"%s\"", kMessagesOption, value);
        break;
    }
    LocalFree(arguments);
    return found;
}
