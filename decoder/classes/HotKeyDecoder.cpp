// The hot-key control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kHotKeyMessages[] = {
    {0x0401, kGroupTableRow, kFamilyHotKey, L"HKM_SETHOTKEY", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyHotKey, L"HKM_GETHOTKEY", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyHotKey, L"HKM_SETRULES", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateHotKeyDecoder() {
    return new MessageTypeDecoder(kHotKeyMessages, CountRows(kHotKeyMessages), L"Hot-key");
}
