// The hot-key control family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "NameTables.h"

namespace {
// clang-format off
const MessageEntry kHotKeyMessages[] = {
    {0x0401, kGroupTableRow, kFamilyHotKey, L"HKM_SETHOTKEY", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyHotKey, L"HKM_GETHOTKEY", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyHotKey, L"HKM_SETRULES", nullptr, nullptr},
};
// clang-format on

// The key in the low byte, the modifiers above it; any higher bits stay with
// the modifiers so that the line shows them.
void AddHotKeyLines(DecodedMessage& message, ULONG_PTR hotKey) {
    VirtualKeyLine(message, LOBYTE(hotKey));
    message.AddLine(HotKeyModifiersText(static_cast<UINT>(hotKey >> 8)));
}

void DecodeSetHotKey(DecodedMessage& message) { AddHotKeyLines(message, message.wParam); }

void ReturnGetHotKey(DecodedMessage& message, LRESULT result) {
    if (result == 0) {
        message.AddLine(L"No hotkey specified");
    } else {
        AddHotKeyLines(message, static_cast<ULONG_PTR>(result));
    }
}

// clang-format off
const SpecialHandler kHotKeyHandlers[] = {
    {HKM_SETHOTKEY, DecodeSetHotKey, nullptr},
    {HKM_GETHOTKEY, nullptr, ReturnGetHotKey},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateHotKeyDecoder() { return MakeHookedDecoder(kHotKeyMessages, L"Hot-key", kHotKeyHandlers); }
