// The tree view family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kTreeViewMessages[] = {
    {0x1100, kGroupTableRow, kFamilyTreeView, L"TVM_INSERTITEMA", nullptr, nullptr},
    {0x1132, kGroupTableRow, kFamilyTreeView, L"TVM_INSERTITEMW", nullptr, nullptr},
    {0x1101, kGroupTableRow, kFamilyTreeView, L"TVM_DELETEITEM", nullptr, nullptr},
    {0x1102, kGroupTableRow, kFamilyTreeView, L"TVM_EXPAND", nullptr, nullptr},
    {0x1104, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMRECT", nullptr, nullptr},
    {0x1105, kGroupTableRow, kFamilyTreeView, L"TVM_GETCOUNT", nullptr, nullptr},
    {0x1106, kGroupTableRow, kFamilyTreeView, L"TVM_GETINDENT", nullptr, nullptr},
    {0x1107, kGroupTableRow, kFamilyTreeView, L"TVM_SETINDENT", nullptr, nullptr},
    {0x1108, kGroupTableRow, kFamilyTreeView, L"TVM_GETIMAGELIST", nullptr, nullptr},
    {0x1109, kGroupTableRow, kFamilyTreeView, L"TVM_SETIMAGELIST", nullptr, nullptr},
    {0x110a, kGroupTableRow, kFamilyTreeView, L"TVM_GETNEXTITEM", nullptr, nullptr},
    {0x110b, kGroupTableRow, kFamilyTreeView, L"TVM_SELECTITEM", nullptr, nullptr},
    {0x110c, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMA", nullptr, nullptr},
    {0x113e, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMW", nullptr, nullptr},
    {0x110d, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMA", nullptr, nullptr},
    {0x113f, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMW", nullptr, nullptr},
    {0x110e, kGroupTableRow, kFamilyTreeView, L"TVM_EDITLABELA", nullptr, nullptr},
    {0x1141, kGroupTableRow, kFamilyTreeView, L"TVM_EDITLABELW", nullptr, nullptr},
    {0x110f, kGroupTableRow, kFamilyTreeView, L"TVM_GETEDITCONTROL", nullptr, nullptr},
    {0x1110, kGroupTableRow, kFamilyTreeView, L"TVM_GETVISIBLECOUNT", nullptr, nullptr},
    {0x1111, kGroupTableRow, kFamilyTreeView, L"TVM_HITTEST", nullptr, nullptr},
    {0x1112, kGroupTableRow, kFamilyTreeView, L"TVM_CREATEDRAGIMAGE", nullptr, nullptr},
    {0x1113, kGroupTableRow, kFamilyTreeView, L"TVM_SORTCHILDREN", nullptr, nullptr},
    {0x1114, kGroupTableRow, kFamilyTreeView, L"TVM_ENSUREVISIBLE", nullptr, nullptr},
    {0x1115, kGroupTableRow, kFamilyTreeView, L"TVM_SORTCHILDRENCB", nullptr, nullptr},
    {0x1116, kGroupTableRow, kFamilyTreeView, L"TVM_ENDEDITLABELNOW", nullptr, nullptr},
    {0x1117, kGroupTableRow, kFamilyTreeView, L"TVM_GETISEARCHSTRINGA", nullptr, nullptr},
    {0x1140, kGroupTableRow, kFamilyTreeView, L"TVM_GETISEARCHSTRINGW", nullptr, nullptr},
    {0x1118, kGroupTableRow, kFamilyTreeView, L"TVM_SETTOOLTIPS", nullptr, nullptr},
    {0x1119, kGroupTableRow, kFamilyTreeView, L"TVM_GETTOOLTIPS", nullptr, nullptr},
    {0x111a, kGroupTableRow, kFamilyTreeView, L"TVM_SETINSERTMARK", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyTreeView, L"TVM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyTreeView, L"TVM_GETUNICODEFORMAT", nullptr, nullptr},
    {0x111b, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMHEIGHT", nullptr, nullptr},
    {0x111c, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMHEIGHT", nullptr, nullptr},
    {0x111d, kGroupTableRow, kFamilyTreeView, L"TVM_SETBKCOLOR", nullptr, nullptr},
    {0x111e, kGroupTableRow, kFamilyTreeView, L"TVM_SETTEXTCOLOR", nullptr, nullptr},
    {0x111f, kGroupTableRow, kFamilyTreeView, L"TVM_GETBKCOLOR", nullptr, nullptr},
    {0x1120, kGroupTableRow, kFamilyTreeView, L"TVM_GETTEXTCOLOR", nullptr, nullptr},
    {0x1121, kGroupTableRow, kFamilyTreeView, L"TVM_SETSCROLLTIME", nullptr, nullptr},
    {0x1122, kGroupTableRow, kFamilyTreeView, L"TVM_GETSCROLLTIME", nullptr, nullptr},
    {0x1125, kGroupTableRow, kFamilyTreeView, L"TVM_SETINSERTMARKCOLOR", nullptr, nullptr},
    {0x1126, kGroupTableRow, kFamilyTreeView, L"TVM_GETINSERTMARKCOLOR", nullptr, nullptr},
    {0x1127, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMSTATE", nullptr, nullptr},
    {0x1128, kGroupTableRow, kFamilyTreeView, L"TVM_SETLINECOLOR", nullptr, nullptr},
    {0x1129, kGroupTableRow, kFamilyTreeView, L"TVM_GETLINECOLOR", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateTreeViewDecoder() {
    return new MessageTypeDecoder(kTreeViewMessages, CountRows(kTreeViewMessages), L"Tree view");
}
