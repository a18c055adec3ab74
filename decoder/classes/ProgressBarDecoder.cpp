// The progress bar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kProgressBarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyProgressBar, L"PBM_SETRANGE", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyProgressBar, L"PBM_SETPOS", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyProgressBar, L"PBM_DELTAPOS", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyProgressBar, L"PBM_SETSTEP", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyProgressBar, L"PBM_STEPIT", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyProgressBar, L"PBM_SETRANGE32", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyProgressBar, L"PBM_GETRANGE", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyProgressBar, L"PBM_GETPOS", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyProgressBar, L"PBM_SETBARCOLOR", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateProgressBarDecoder() {
    return new MessageTypeDecoder(kProgressBarMessages, CountRows(kProgressBarMessages), L"Progress bar");
}
