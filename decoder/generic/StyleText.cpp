/*
 * Wraps the style-table formatters so that every style text the decoders produce uses the same " |
 * " separator; the window variants take the class information from message.Info().
 */
#include "StyleText.h"
#include "StyleTable.h"

namespace {
const wchar_t kSeparator[] = L" | ";
}  // namespace

WString WindowStyleText(DecodedMessage& message) { return FormatWindowStyle(message.Info(), kSeparator); }

WString WindowExStyleText(DecodedMessage& message) { return FormatWindowExStyle(message.Info(), kSeparator); }

WString StyleValueText(DecodedMessage& message, DWORD style) {
    return FormatStyleValue(message.Info(), style, kSeparator);
}

WString ExStyleValueText(DWORD exStyle) { return FormatExStyleValue(exStyle, kSeparator); }
