/*
 * Splits a packed hot-key value into a virtual-key line and a modifiers line.
 */
#include "NameTable.h"
#include "NameTables.h"

namespace {
const FlagName kModifiers[] = {
    {0x4, L"HOTKEYF_ALT"},
    {0x2, L"HOTKEYF_CONTROL"},
    {0x8, L"HOTKEYF_EXT"},
    {0x1, L"HOTKEYF_SHIFT"},
};

}  // namespace

WString HotKeyModifiersText(UINT modifiers) {
    WString names = JoinFlagNames(modifiers, kModifiers);
    // When no known modifier bit is set, the raw number is shown, e.g. 0x10 gives "Modifiers: None
    // (16)".
    return names.IsEmpty() ? WString::Formatted(L"Modifiers: None (%d)", modifiers) : L"Modifiers: " + names;
}

void HotKeyLines(DecodedMessage& message, UINT hotKey) {
    // For example, 0x0241 gives key 0x41 ("A") and modifiers 0x02 (HOTKEYF_CONTROL).
    VirtualKeyLine(message, LOBYTE(hotKey));
    message.AddLine(HotKeyModifiersText(HIBYTE(LOWORD(hotKey))));
}
