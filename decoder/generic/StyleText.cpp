#include "StyleText.h"

#if __has_include("StyleTable.h") && __has_include("WindowInfo.h")
#include "StyleTable.h"
#include "WindowInfo.h"

namespace {
const wchar_t kSeparator[] = L" | ";
}

WString WindowStyleText(DecodedMessage& message) {
    WindowInfo window(message.window);
    return FormatWindowStyle(window, kSeparator);
}

WString WindowExStyleText(DecodedMessage& message) {
    WindowInfo window(message.window);
    return FormatWindowExStyle(window, kSeparator);
}

WString StyleValueText(DecodedMessage& message, DWORD style) {
    WindowInfo window(message.window);
    return FormatStyleValue(window, style, kSeparator);
}

WString ExStyleValueText(DWORD exStyle) { return FormatExStyleValue(exStyle, kSeparator); }

#else
// Without the style table every value is its leftover bits, as with a table
// whose file could not be read.
namespace {
WString LeftoverText(DWORD value) { return value ? WString::Formatted(L"0x%08x", value) : WString(); }
}  // namespace

WString WindowStyleText(DecodedMessage& message) {
    return LeftoverText(static_cast<DWORD>(GetWindowLongW(message.window, GWL_STYLE)));
}

WString WindowExStyleText(DecodedMessage& message) {
    return LeftoverText(static_cast<DWORD>(GetWindowLongW(message.window, GWL_EXSTYLE)));
}

WString StyleValueText(DecodedMessage&, DWORD style) { return LeftoverText(style); }

WString ExStyleValueText(DWORD exStyle) { return LeftoverText(exStyle); }
#endif
