// The rebar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kRebarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyRebar, L"RB_INSERTBANDA", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyRebar, L"RB_DELETEBAND", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyRebar, L"RB_GETBARINFO", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyRebar, L"RB_SETBARINFO", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyRebar, L"RB_SETBANDINFOA", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyRebar, L"RB_SETPARENT", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyRebar, L"RB_HITTEST", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyRebar, L"RB_GETRECT", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyRebar, L"RB_INSERTBANDW", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyRebar, L"RB_SETBANDINFOW", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyRebar, L"RB_GETBANDCOUNT", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyRebar, L"RB_GETROWCOUNT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyRebar, L"RB_GETROWHEIGHT", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyRebar, L"RB_IDTOINDEX", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyRebar, L"RB_GETTOOLTIPS", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyRebar, L"RB_SETTOOLTIPS", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyRebar, L"RB_SETBKCOLOR", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyRebar, L"RB_GETBKCOLOR", nullptr, nullptr},
    {0x0415, kGroupTableRow, kFamilyRebar, L"RB_SETTEXTCOLOR", nullptr, nullptr},
    {0x0416, kGroupTableRow, kFamilyRebar, L"RB_GETTEXTCOLOR", nullptr, nullptr},
    {0x0417, kGroupTableRow, kFamilyRebar, L"RB_SIZETORECT", nullptr, nullptr},
    {0x2002, kGroupTableRow, kFamilyRebar, L"RB_SETCOLORSCHEME", nullptr, nullptr},
    {0x2003, kGroupTableRow, kFamilyRebar, L"RB_GETCOLORSCHEME", nullptr, nullptr},
    {0x0418, kGroupTableRow, kFamilyRebar, L"RB_BEGINDRAG", nullptr, nullptr},
    {0x0419, kGroupTableRow, kFamilyRebar, L"RB_ENDDRAG", nullptr, nullptr},
    {0x041a, kGroupTableRow, kFamilyRebar, L"RB_DRAGMOVE", nullptr, nullptr},
    {0x041b, kGroupTableRow, kFamilyRebar, L"RB_GETBARHEIGHT", nullptr, nullptr},
    {0x041c, kGroupTableRow, kFamilyRebar, L"RB_GETBANDINFOW", nullptr, nullptr},
    {0x041d, kGroupTableRow, kFamilyRebar, L"RB_GETBANDINFOA", nullptr, nullptr},
    {0x041e, kGroupTableRow, kFamilyRebar, L"RB_MINIMIZEBAND", nullptr, nullptr},
    {0x041f, kGroupTableRow, kFamilyRebar, L"RB_MAXIMIZEBAND", nullptr, nullptr},
    {0x2004, kGroupTableRow, kFamilyRebar, L"RB_GETDROPTARGET", nullptr, nullptr},
    {0x0422, kGroupTableRow, kFamilyRebar, L"RB_GETBANDBORDERS", nullptr, nullptr},
    {0x0423, kGroupTableRow, kFamilyRebar, L"RB_SHOWBAND", nullptr, nullptr},
    {0x0425, kGroupTableRow, kFamilyRebar, L"RB_SETPALETTE", nullptr, nullptr},
    {0x0426, kGroupTableRow, kFamilyRebar, L"RB_GETPALETTE", nullptr, nullptr},
    {0x0427, kGroupTableRow, kFamilyRebar, L"RB_MOVEBAND", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyRebar, L"RB_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyRebar, L"RB_GETUNICODEFORMAT", nullptr, nullptr},
    {0x042b, kGroupTableRow, kFamilyRebar, L"RB_PUSHCHEVRON", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateRebarDecoder() {
    return new MessageTypeDecoder(kRebarMessages, CountRows(kRebarMessages), L"Rebar");
}
