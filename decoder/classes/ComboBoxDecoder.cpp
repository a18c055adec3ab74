// The combo box family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"
#include "ComboBoxRows.h"

namespace {
// clang-format off
const MessageEntry kComboBoxMessages[] = {
    COMBO_BOX_ROWS
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateComboBoxDecoder() {
    return new MessageTypeDecoder(kComboBoxMessages, CountRows(kComboBoxMessages), L"Combo box");
}
