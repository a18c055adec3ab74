// The animation control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kAnimationMessages[] = {
    {0x0464, kGroupTableRow, kFamilyAnimation, L"ACM_OPENA", nullptr, nullptr},
    {0x0467, kGroupTableRow, kFamilyAnimation, L"ACM_OPENW", nullptr, nullptr},
    {0x0465, kGroupTableRow, kFamilyAnimation, L"ACM_PLAY", nullptr, nullptr},
    {0x0466, kGroupTableRow, kFamilyAnimation, L"ACM_STOP", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateAnimationDecoder() {
    return new MessageTypeDecoder(kAnimationMessages, CountRows(kAnimationMessages), L"Animation");
}
