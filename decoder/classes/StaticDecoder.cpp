// The static control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kStaticMessages[] = {
    {0x0170, kGroupTableRow, kFamilyStatic, L"STM_SETICON", nullptr, nullptr},
    {0x0171, kGroupTableRow, kFamilyStatic, L"STM_GETICON", nullptr, nullptr},
    {0x0172, kGroupTableRow, kFamilyStatic, L"STM_SETIMAGE", nullptr, nullptr},
    {0x0173, kGroupTableRow, kFamilyStatic, L"STM_GETIMAGE", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateStaticDecoder() {
    return new MessageTypeDecoder(kStaticMessages, CountRows(kStaticMessages), L"Static");
}
