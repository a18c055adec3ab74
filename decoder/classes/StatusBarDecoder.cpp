// The status bar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kStatusBarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyStatusBar, L"SB_SETTEXTA", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyStatusBar, L"SB_SETTEXTW", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTA", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTW", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTLENGTHA", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTLENGTHW", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyStatusBar, L"SB_SETPARTS", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyStatusBar, L"SB_GETPARTS", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyStatusBar, L"SB_GETBORDERS", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyStatusBar, L"SB_SETMINHEIGHT", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyStatusBar, L"SB_SIMPLE", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyStatusBar, L"SB_GETRECT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyStatusBar, L"SB_ISSIMPLE", nullptr, nullptr},
    {0x040f, kGroupTableRow, kFamilyStatusBar, L"SB_SETICON", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyStatusBar, L"SB_SETTIPTEXTA", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyStatusBar, L"SB_SETTIPTEXTW", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyStatusBar, L"SB_GETTIPTEXTA", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyStatusBar, L"SB_GETTIPTEXTW", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyStatusBar, L"SB_GETICON", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyStatusBar, L"SB_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyStatusBar, L"SB_GETUNICODEFORMAT", nullptr, nullptr},
    {0x2001, kGroupTableRow, kFamilyStatusBar, L"SB_SETBKCOLOR", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateStatusBarDecoder() {
    return new MessageTypeDecoder(kStatusBarMessages, CountRows(kStatusBarMessages), L"Status bar");
}
