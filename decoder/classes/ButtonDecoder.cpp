// The button family's table. Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kButtonMessages[] = {
    {0x00f0, kGroupTableRow, kFamilyButton, L"BM_GETCHECK", nullptr, nullptr},
    {0x00f1, kGroupTableRow, kFamilyButton, L"BM_SETCHECK", nullptr, nullptr},
    {0x00f2, kGroupTableRow, kFamilyButton, L"BM_GETSTATE", nullptr, nullptr},
    {0x00f3, kGroupTableRow, kFamilyButton, L"BM_SETSTATE", nullptr, nullptr},
    {0x00f4, kGroupTableRow, kFamilyButton, L"BM_SETSTYLE", nullptr, nullptr},
    {0x00f5, kGroupTableRow, kFamilyButton, L"BM_CLICK", nullptr, nullptr},
    {0x00f6, kGroupTableRow, kFamilyButton, L"BM_GETIMAGE", nullptr, nullptr},
    {0x00f7, kGroupTableRow, kFamilyButton, L"BM_SETIMAGE", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateButtonDecoder() {
    return new MessageTypeDecoder(kButtonMessages, CountRows(kButtonMessages), L"Button");
}
