// The scroll bar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kScrollBarMessages[] = {
    {0x00e0, kGroupTableRow, kFamilyScrollBar, L"SBM_SETPOS", nullptr, nullptr},
    {0x00e1, kGroupTableRow, kFamilyScrollBar, L"SBM_GETPOS", nullptr, nullptr},
    {0x00e2, kGroupTableRow, kFamilyScrollBar, L"SBM_SETRANGE", nullptr, nullptr},
    {0x00e6, kGroupTableRow, kFamilyScrollBar, L"SBM_SETRANGEREDRAW", nullptr, nullptr},
    {0x00e3, kGroupTableRow, kFamilyScrollBar, L"SBM_GETRANGE", nullptr, nullptr},
    {0x00e4, kGroupTableRow, kFamilyScrollBar, L"SBM_ENABLE_ARROWS", nullptr, nullptr},
    {0x00e9, kGroupTableRow, kFamilyScrollBar, L"SBM_SETSCROLLINFO", nullptr, nullptr},
    {0x00ea, kGroupTableRow, kFamilyScrollBar, L"SBM_GETSCROLLINFO", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateScrollBarDecoder() {
    return new MessageTypeDecoder(kScrollBarMessages, CountRows(kScrollBarMessages), L"Scrollbar");
}
