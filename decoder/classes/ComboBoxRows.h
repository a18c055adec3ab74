// The combo box messages. The extended combo box table carries them too,
// under the combo box family, so that hiding one family hides them in both.
#pragma once
#include "MessageEntry.h"

// clang-format off
#define COMBO_BOX_ROWS \
    {0x0140, kGroupTableRow, kFamilyComboBox, L"CB_GETEDITSEL", nullptr, nullptr}, \
    {0x0141, kGroupTableRow, kFamilyComboBox, L"CB_LIMITTEXT", nullptr, nullptr}, \
    {0x0142, kGroupTableRow, kFamilyComboBox, L"CB_SETEDITSEL", nullptr, nullptr}, \
    {0x0143, kGroupTableRow, kFamilyComboBox, L"CB_ADDSTRING", nullptr, nullptr}, \
    {0x0144, kGroupTableRow, kFamilyComboBox, L"CB_DELETESTRING", nullptr, nullptr}, \
    {0x0145, kGroupTableRow, kFamilyComboBox, L"CB_DIR", nullptr, nullptr}, \
    {0x0146, kGroupTableRow, kFamilyComboBox, L"CB_GETCOUNT", nullptr, nullptr}, \
    {0x0147, kGroupTableRow, kFamilyComboBox, L"CB_GETCURSEL", nullptr, nullptr}, \
    {0x0148, kGroupTableRow, kFamilyComboBox, L"CB_GETLBTEXT", nullptr, nullptr}, \
    {0x0149, kGroupTableRow, kFamilyComboBox, L"CB_GETLBTEXTLEN", nullptr, nullptr}, \
    {0x014a, kGroupTableRow, kFamilyComboBox, L"CB_INSERTSTRING", nullptr, nullptr}, \
    {0x014b, kGroupTableRow, kFamilyComboBox, L"CB_RESETCONTENT", nullptr, nullptr}, \
    {0x014c, kGroupTableRow, kFamilyComboBox, L"CB_FINDSTRING", nullptr, nullptr}, \
    {0x014d, kGroupTableRow, kFamilyComboBox, L"CB_SELECTSTRING", nullptr, nullptr}, \
    {0x014e, kGroupTableRow, kFamilyComboBox, L"CB_SETCURSEL", nullptr, nullptr}, \
    {0x014f, kGroupTableRow, kFamilyComboBox, L"CB_SHOWDROPDOWN", nullptr, nullptr}, \
    {0x0150, kGroupTableRow, kFamilyComboBox, L"CB_GETITEMDATA", nullptr, nullptr}, \
    {0x0151, kGroupTableRow, kFamilyComboBox, L"CB_SETITEMDATA", nullptr, nullptr}, \
    {0x0152, kGroupTableRow, kFamilyComboBox, L"CB_GETDROPPEDCONTROLRECT", nullptr, nullptr}, \
    {0x0153, kGroupTableRow, kFamilyComboBox, L"CB_SETITEMHEIGHT", nullptr, nullptr}, \
    {0x0154, kGroupTableRow, kFamilyComboBox, L"CB_GETITEMHEIGHT", nullptr, nullptr}, \
    {0x0155, kGroupTableRow, kFamilyComboBox, L"CB_SETEXTENDEDUI", nullptr, nullptr}, \
    {0x0156, kGroupTableRow, kFamilyComboBox, L"CB_GETEXTENDEDUI", nullptr, nullptr}, \
    {0x0157, kGroupTableRow, kFamilyComboBox, L"CB_GETDROPPEDSTATE", nullptr, nullptr}, \
    {0x0158, kGroupTableRow, kFamilyComboBox, L"CB_FINDSTRINGEXACT", nullptr, nullptr}, \
    {0x0159, kGroupTableRow, kFamilyComboBox, L"CB_SETLOCALE", nullptr, nullptr}, \
    {0x015a, kGroupTableRow, kFamilyComboBox, L"CB_GETLOCALE", nullptr, nullptr}, \
    {0x015b, kGroupTableRow, kFamilyComboBox, L"CB_GETTOPINDEX", nullptr, nullptr}, \
    {0x015c, kGroupTableRow, kFamilyComboBox, L"CB_SETTOPINDEX", nullptr, nullptr}, \
    {0x015d, kGroupTableRow, kFamilyComboBox, L"CB_GETHORIZONTALEXTENT", nullptr, nullptr}, \
    {0x015e, kGroupTableRow, kFamilyComboBox, L"CB_SETHORIZONTALEXTENT", nullptr, nullptr}, \
    {0x015f, kGroupTableRow, kFamilyComboBox, L"CB_GETDROPPEDWIDTH", nullptr, nullptr}, \
    {0x0160, kGroupTableRow, kFamilyComboBox, L"CB_SETDROPPEDWIDTH", nullptr, nullptr}, \
    {0x0161, kGroupTableRow, kFamilyComboBox, L"CB_INITSTORAGE", nullptr, nullptr}
// clang-format on
