// The extended combo box family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"
#include "ComboBoxRows.h"

namespace {
// clang-format off
const MessageEntry kComboBoxExMessages[] = {
    {0x0401, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_INSERTITEMA", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_SETIMAGELIST", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETIMAGELIST", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETITEMA", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_SETITEMA", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETCOMBOCONTROL", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETEDITCONTROL", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_SETEXTENDEDSTYLE", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETEXTENDEDSTYLE", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETUNICODEFORMAT", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_HASEDITCHANGED", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_INSERTITEMW", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_SETITEMW", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyComboBoxEx, L"CBEM_GETITEMW", nullptr, nullptr},
    COMBO_BOX_ROWS,
    {0x0163, kGroupTableRow, kFamilyComboBox, L"CB_MULTIPLEADDSTRING", nullptr, nullptr},
};
// clang-format on
}  // namespace

// A plain decoder over this table: no row here has a handler, so a message gets only the known
// flag, group, family and name taken from its row. Lookup goes through the number map, so the
// order of rows changes nothing (0x040e listed before 0x0409, for example). The one exception is
// two rows with one number, where FindRow takes the later. The last row is filed under the combo
// box family although it sits in this table, so a message matched by it reports that family.
MessageTypeDecoder* CreateComboBoxExDecoder() {
    return new MessageTypeDecoder(kComboBoxExMessages, CountRows(kComboBoxExMessages), L"Como box-ex");
}
