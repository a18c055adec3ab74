// The tooltip family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kTooltipMessages[] = {
    {0x0401, kGroupTableRow, kFamilyTooltip, L"TTM_ACTIVATE", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyTooltip, L"TTM_SETDELAYTIME", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyTooltip, L"TTM_ADDTOOLA", nullptr, nullptr},
    {0x0432, kGroupTableRow, kFamilyTooltip, L"TTM_ADDTOOLW", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyTooltip, L"TTM_DELTOOLA", nullptr, nullptr},
    {0x0433, kGroupTableRow, kFamilyTooltip, L"TTM_DELTOOLW", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyTooltip, L"TTM_NEWTOOLRECTA", nullptr, nullptr},
    {0x0434, kGroupTableRow, kFamilyTooltip, L"TTM_NEWTOOLRECTW", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyTooltip, L"TTM_RELAYEVENT", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLINFOA", nullptr, nullptr},
    {0x0435, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLINFOW", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyTooltip, L"TTM_SETTOOLINFOA", nullptr, nullptr},
    {0x0436, kGroupTableRow, kFamilyTooltip, L"TTM_SETTOOLINFOW", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyTooltip, L"TTM_HITTESTA", nullptr, nullptr},
    {0x0437, kGroupTableRow, kFamilyTooltip, L"TTM_HITTESTW", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyTooltip, L"TTM_GETTEXTA", nullptr, nullptr},
    {0x0438, kGroupTableRow, kFamilyTooltip, L"TTM_GETTEXTW", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATETIPTEXTA", nullptr, nullptr},
    {0x0439, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATETIPTEXTW", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLCOUNT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyTooltip, L"TTM_ENUMTOOLSA", nullptr, nullptr},
    {0x043a, kGroupTableRow, kFamilyTooltip, L"TTM_ENUMTOOLSW", nullptr, nullptr},
    {0x040f, kGroupTableRow, kFamilyTooltip, L"TTM_GETCURRENTTOOLA", nullptr, nullptr},
    {0x043b, kGroupTableRow, kFamilyTooltip, L"TTM_GETCURRENTTOOLW", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyTooltip, L"TTM_WINDOWFROMPOINT", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyTooltip, L"TTM_TRACKACTIVATE", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyTooltip, L"TTM_TRACKPOSITION", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyTooltip, L"TTM_SETTIPBKCOLOR", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyTooltip, L"TTM_SETTIPTEXTCOLOR", nullptr, nullptr},
    {0x0415, kGroupTableRow, kFamilyTooltip, L"TTM_GETDELAYTIME", nullptr, nullptr},
    {0x0416, kGroupTableRow, kFamilyTooltip, L"TTM_GETTIPBKCOLOR", nullptr, nullptr},
    {0x0417, kGroupTableRow, kFamilyTooltip, L"TTM_GETTIPTEXTCOLOR", nullptr, nullptr},
    {0x0418, kGroupTableRow, kFamilyTooltip, L"TTM_SETMAXTIPWIDTH", nullptr, nullptr},
    {0x0419, kGroupTableRow, kFamilyTooltip, L"TTM_GETMAXTIPWIDTH", nullptr, nullptr},
    {0x041a, kGroupTableRow, kFamilyTooltip, L"TTM_SETMARGIN", nullptr, nullptr},
    {0x041b, kGroupTableRow, kFamilyTooltip, L"TTM_GETMARGIN", nullptr, nullptr},
    {0x041c, kGroupTableRow, kFamilyTooltip, L"TTM_POP", nullptr, nullptr},
    {0x041d, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATE", nullptr, nullptr},
    {0x0421, kGroupTableRow, kFamilyTooltip, L"TTM_SETTITLEW", nullptr, nullptr},
    {0x0420, kGroupTableRow, kFamilyTooltip, L"TTM_SETTITLEA", nullptr, nullptr},
    {0x200b, kGroupTableRow, kFamilyTooltip, L"TTM_SETWINDOWTHEME", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateTooltipDecoder() {
    return new MessageTypeDecoder(kTooltipMessages, CountRows(kTooltipMessages), L"Tooltip");
}
