// The pager family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kPagerMessages[] = {
    {0x0170, kGroupTableRow, kFamilyPager, L"STM_SETICON", nullptr, nullptr},
    {0x1400, kGroupTableRow, kFamilyPager, L"PGM_FIRST", nullptr, nullptr},
    {0x1401, kGroupTableRow, kFamilyPager, L"PGM_SETCHILD", nullptr, nullptr},
    {0x1402, kGroupTableRow, kFamilyPager, L"PGM_RECALCSIZE", nullptr, nullptr},
    {0x1403, kGroupTableRow, kFamilyPager, L"PGM_FORWARDMOUSE", nullptr, nullptr},
    {0x1404, kGroupTableRow, kFamilyPager, L"PGM_SETBKCOLOR", nullptr, nullptr},
    {0x1405, kGroupTableRow, kFamilyPager, L"PGM_GETBKCOLOR", nullptr, nullptr},
    {0x1406, kGroupTableRow, kFamilyPager, L"PGM_SETBORDER", nullptr, nullptr},
    {0x1407, kGroupTableRow, kFamilyPager, L"PGM_GETBORDER", nullptr, nullptr},
    {0x1408, kGroupTableRow, kFamilyPager, L"PGM_SETPOS", nullptr, nullptr},
    {0x1409, kGroupTableRow, kFamilyPager, L"PGM_GETPOS", nullptr, nullptr},
    {0x140a, kGroupTableRow, kFamilyPager, L"PGM_SETBUTTONSIZE", nullptr, nullptr},
    {0x140b, kGroupTableRow, kFamilyPager, L"PGM_GETBUTTONSIZE", nullptr, nullptr},
    {0x140c, kGroupTableRow, kFamilyPager, L"PGM_GETBUTTONSTATE", nullptr, nullptr},
    {0x2004, kGroupTableRow, kFamilyPager, L"PGM_GETDROPTARGET", nullptr, nullptr},
};
// clang-format on
}  // namespace

// Built straight from the row table and its count, with no handler table, so every pager message,
// including STM_SETICON listed here, gets no lines of its own. The decoder comes from new, and the
// caller owns it. To give a pager message its own lines, the decoder would have to be built
// through MakeHookedDecoder with a SpecialHandler table, as the other families are.
MessageTypeDecoder* CreatePagerDecoder() {
    return new MessageTypeDecoder(kPagerMessages, CountRows(kPagerMessages), L"pager");
}
