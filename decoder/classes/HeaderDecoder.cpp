// The header family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kHeaderMessages[] = {
    {0x1200, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMCOUNT", nullptr, nullptr},
    {0x1201, kGroupTableRow, kFamilyHeader, L"HDM_INSERTITEMA", nullptr, nullptr},
    {0x1202, kGroupTableRow, kFamilyHeader, L"HDM_DELETEITEM", nullptr, nullptr},
    {0x1203, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMA", nullptr, nullptr},
    {0x1204, kGroupTableRow, kFamilyHeader, L"HDM_SETITEMA", nullptr, nullptr},
    {0x1205, kGroupTableRow, kFamilyHeader, L"HDM_LAYOUT", nullptr, nullptr},
    {0x1206, kGroupTableRow, kFamilyHeader, L"HDM_HITTEST", nullptr, nullptr},
    {0x1207, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMRECT", nullptr, nullptr},
    {0x1208, kGroupTableRow, kFamilyHeader, L"HDM_SETIMAGELIST", nullptr, nullptr},
    {0x1209, kGroupTableRow, kFamilyHeader, L"HDM_GETIMAGELIST", nullptr, nullptr},
    {0x120a, kGroupTableRow, kFamilyHeader, L"HDM_INSERTITEMW", nullptr, nullptr},
    {0x120b, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMW", nullptr, nullptr},
    {0x120c, kGroupTableRow, kFamilyHeader, L"HDM_SETITEMW", nullptr, nullptr},
    {0x120f, kGroupTableRow, kFamilyHeader, L"HDM_ORDERTOINDEX", nullptr, nullptr},
    {0x1210, kGroupTableRow, kFamilyHeader, L"HDM_CREATEDRAGIMAGE", nullptr, nullptr},
    {0x1211, kGroupTableRow, kFamilyHeader, L"HDM_GETORDERARRAY", nullptr, nullptr},
    {0x1212, kGroupTableRow, kFamilyHeader, L"HDM_SETORDERARRAY", nullptr, nullptr},
    {0x1213, kGroupTableRow, kFamilyHeader, L"HDM_SETHOTDIVIDER", nullptr, nullptr},
    {0x1214, kGroupTableRow, kFamilyHeader, L"HDM_SETBITMAPMARGIN", nullptr, nullptr},
    {0x1215, kGroupTableRow, kFamilyHeader, L"HDM_GETBITMAPMARGIN", nullptr, nullptr},
    {0x1216, kGroupTableRow, kFamilyHeader, L"HDM_SETFILTERCHANGETIMEOUT", nullptr, nullptr},
    {0x1217, kGroupTableRow, kFamilyHeader, L"HDM_EDITFILTER", nullptr, nullptr},
    {0x1218, kGroupTableRow, kFamilyHeader, L"HDM_CLEARFILTER", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateHeaderDecoder() {
    return new MessageTypeDecoder(kHeaderMessages, CountRows(kHeaderMessages), L"Header");
}
