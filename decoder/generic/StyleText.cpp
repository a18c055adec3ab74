#include "StyleText.h"
#include "StyleTable.h"
#include "WindowInfo.h"

namespace {
const wchar_t kSeparator[] = L" | ";

// The module this code lives in: the hook library in a hooked process.
HMODULE OwnModule() {
    static const HMODULE module = [] {
        HMODULE found = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&OwnModule), &found);
        return found;
    }();
    return module;
}

// The style names lie beside the library, not beside the program it is
// mapped into; only the first load of a process reads a file, so this one
// must come before a WindowInfo would load from the program's folder.
void EnsureStyleTable() {
    if (!StyleTableLoaded()) LoadStyleTable(OwnModule());
}
}  // namespace

WString WindowStyleText(DecodedMessage& message) {
    EnsureStyleTable();
    WindowInfo window(message.window);
    return FormatWindowStyle(window, kSeparator);
}

WString WindowExStyleText(DecodedMessage& message) {
    EnsureStyleTable();
    WindowInfo window(message.window);
    return FormatWindowExStyle(window, kSeparator);
}

WString StyleValueText(DecodedMessage& message, DWORD style) {
    EnsureStyleTable();
    WindowInfo window(message.window);
    return FormatStyleValue(window, style, kSeparator);
}

WString ExStyleValueText(DWORD exStyle) {
    EnsureStyleTable();
    return FormatExStyleValue(exStyle, kSeparator);
}
