// The track bar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kTrackBarMessages[] = {
    {0x0400, kGroupTableRow, kFamilyTrackBar, L"TBM_GETPOS", nullptr, nullptr},
    {0x0401, kGroupTableRow, kFamilyTrackBar, L"TBM_GETRANGEMIN", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyTrackBar, L"TBM_GETRANGEMAX", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyTrackBar, L"TBM_GETTIC", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyTrackBar, L"TBM_SETTIC", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyTrackBar, L"TBM_SETPOS", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyTrackBar, L"TBM_SETRANGE", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyTrackBar, L"TBM_SETRANGEMIN", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyTrackBar, L"TBM_SETRANGEMAX", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyTrackBar, L"TBM_CLEARTICS", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyTrackBar, L"TBM_SETSEL", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyTrackBar, L"TBM_SETSELSTART", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyTrackBar, L"TBM_SETSELEND", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyTrackBar, L"TBM_GETPTICS", nullptr, nullptr},
    {0x040f, kGroupTableRow, kFamilyTrackBar, L"TBM_GETTICPOS", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyTrackBar, L"TBM_GETNUMTICS", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyTrackBar, L"TBM_GETSELSTART", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyTrackBar, L"TBM_GETSELEND", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyTrackBar, L"TBM_CLEARSEL", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyTrackBar, L"TBM_SETTICFREQ", nullptr, nullptr},
    {0x0415, kGroupTableRow, kFamilyTrackBar, L"TBM_SETPAGESIZE", nullptr, nullptr},
    {0x0416, kGroupTableRow, kFamilyTrackBar, L"TBM_GETPAGESIZE", nullptr, nullptr},
    {0x0417, kGroupTableRow, kFamilyTrackBar, L"TBM_SETLINESIZE", nullptr, nullptr},
    {0x0418, kGroupTableRow, kFamilyTrackBar, L"TBM_GETLINESIZE", nullptr, nullptr},
    {0x0419, kGroupTableRow, kFamilyTrackBar, L"TBM_GETTHUMBRECT", nullptr, nullptr},
    {0x041a, kGroupTableRow, kFamilyTrackBar, L"TBM_GETCHANNELRECT", nullptr, nullptr},
    {0x041b, kGroupTableRow, kFamilyTrackBar, L"TBM_SETTHUMBLENGTH", nullptr, nullptr},
    {0x041c, kGroupTableRow, kFamilyTrackBar, L"TBM_GETTHUMBLENGTH", nullptr, nullptr},
    {0x041d, kGroupTableRow, kFamilyTrackBar, L"TBM_SETTOOLTIPS", nullptr, nullptr},
    {0x041e, kGroupTableRow, kFamilyTrackBar, L"TBM_GETTOOLTIPS", nullptr, nullptr},
    {0x041f, kGroupTableRow, kFamilyTrackBar, L"TBM_SETTIPSIDE", nullptr, nullptr},
    {0x0420, kGroupTableRow, kFamilyTrackBar, L"TBM_SETBUDDY", nullptr, nullptr},
    {0x0421, kGroupTableRow, kFamilyTrackBar, L"TBM_GETBUDDY", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyTrackBar, L"TBM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyTrackBar, L"TBM_GETUNICODEFORMAT", nullptr, nullptr},
};
// clang-format on
}  // namespace

// Builds the decoder for the track bar table under the display name "Slider". The object comes
// from new and nothing here frees it, so the caller owns it. The row count is passed along with
// the array, so a row added to the table needs no other change. No row has a handler, so every
// track bar message gets only its name and the default lines. Codes 0x2005 and 0x2006 also appear
// in the tree view and up/down tables, so each row carries kFamilyTrackBar to set it apart.
MessageTypeDecoder* CreateTrackBarDecoder() {
    return new MessageTypeDecoder(kTrackBarMessages, CountRows(kTrackBarMessages), L"Slider");
}
