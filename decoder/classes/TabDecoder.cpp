// The tab control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kTabMessages[] = {
    {0x1302, kGroupTableRow, kFamilyTab, L"TCM_GETIMAGELIST", nullptr, nullptr},
    {0x1303, kGroupTableRow, kFamilyTab, L"TCM_SETIMAGELIST", nullptr, nullptr},
    {0x1304, kGroupTableRow, kFamilyTab, L"TCM_GETITEMCOUNT", nullptr, nullptr},
    {0x1305, kGroupTableRow, kFamilyTab, L"TCM_GETITEMA", nullptr, nullptr},
    {0x133c, kGroupTableRow, kFamilyTab, L"TCM_GETITEMW", nullptr, nullptr},
    {0x1306, kGroupTableRow, kFamilyTab, L"TCM_SETITEMA", nullptr, nullptr},
    {0x133d, kGroupTableRow, kFamilyTab, L"TCM_SETITEMW", nullptr, nullptr},
    {0x1307, kGroupTableRow, kFamilyTab, L"TCM_INSERTITEMA", nullptr, nullptr},
    {0x133e, kGroupTableRow, kFamilyTab, L"TCM_INSERTITEMW", nullptr, nullptr},
    {0x1308, kGroupTableRow, kFamilyTab, L"TCM_DELETEITEM", nullptr, nullptr},
    {0x1309, kGroupTableRow, kFamilyTab, L"TCM_DELETEALLITEMS", nullptr, nullptr},
    {0x130a, kGroupTableRow, kFamilyTab, L"TCM_GETITEMRECT", nullptr, nullptr},
    {0x130b, kGroupTableRow, kFamilyTab, L"TCM_GETCURSEL", nullptr, nullptr},
    {0x130c, kGroupTableRow, kFamilyTab, L"TCM_SETCURSEL", nullptr, nullptr},
    {0x130d, kGroupTableRow, kFamilyTab, L"TCM_HITTEST", nullptr, nullptr},
    {0x130e, kGroupTableRow, kFamilyTab, L"TCM_SETITEMEXTRA", nullptr, nullptr},
    {0x1328, kGroupTableRow, kFamilyTab, L"TCM_ADJUSTRECT", nullptr, nullptr},
    {0x1329, kGroupTableRow, kFamilyTab, L"TCM_SETITEMSIZE", nullptr, nullptr},
    {0x132a, kGroupTableRow, kFamilyTab, L"TCM_REMOVEIMAGE", nullptr, nullptr},
    {0x132b, kGroupTableRow, kFamilyTab, L"TCM_SETPADDING", nullptr, nullptr},
    {0x132c, kGroupTableRow, kFamilyTab, L"TCM_GETROWCOUNT", nullptr, nullptr},
    {0x132d, kGroupTableRow, kFamilyTab, L"TCM_GETTOOLTIPS", nullptr, nullptr},
    {0x132e, kGroupTableRow, kFamilyTab, L"TCM_SETTOOLTIPS", nullptr, nullptr},
    {0x132f, kGroupTableRow, kFamilyTab, L"TCM_GETCURFOCUS", nullptr, nullptr},
    {0x1330, kGroupTableRow, kFamilyTab, L"TCM_SETCURFOCUS", nullptr, nullptr},
    {0x1331, kGroupTableRow, kFamilyTab, L"TCM_SETMINTABWIDTH", nullptr, nullptr},
    {0x1332, kGroupTableRow, kFamilyTab, L"TCM_DESELECTALL", nullptr, nullptr},
    {0x1333, kGroupTableRow, kFamilyTab, L"TCM_HIGHLIGHTITEM", nullptr, nullptr},
    {0x1334, kGroupTableRow, kFamilyTab, L"TCM_SETEXTENDEDSTYLE", nullptr, nullptr},
    {0x1335, kGroupTableRow, kFamilyTab, L"TCM_GETEXTENDEDSTYLE", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyTab, L"TCM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyTab, L"TCM_GETUNICODEFORMAT", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateTabDecoder() {
    return new MessageTypeDecoder(kTabMessages, CountRows(kTabMessages), L"Tab");
}
