// The list box family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kListBoxMessages[] = {
    {0x0180, kGroupTableRow, kFamilyListBox, L"LB_ADDSTRING", nullptr, nullptr},
    {0x0181, kGroupTableRow, kFamilyListBox, L"LB_INSERTSTRING", nullptr, nullptr},
    {0x0182, kGroupTableRow, kFamilyListBox, L"LB_DELETESTRING", nullptr, nullptr},
    {0x0183, kGroupTableRow, kFamilyListBox, L"LB_SELITEMRANGEEX", nullptr, nullptr},
    {0x0184, kGroupTableRow, kFamilyListBox, L"LB_RESETCONTENT", nullptr, nullptr},
    {0x0185, kGroupTableRow, kFamilyListBox, L"LB_SETSEL", nullptr, nullptr},
    {0x0186, kGroupTableRow, kFamilyListBox, L"LB_SETCURSEL", nullptr, nullptr},
    {0x0187, kGroupTableRow, kFamilyListBox, L"LB_GETSEL", nullptr, nullptr},
    {0x0188, kGroupTableRow, kFamilyListBox, L"LB_GETCURSEL", nullptr, nullptr},
    {0x0189, kGroupTableRow, kFamilyListBox, L"LB_GETTEXT", nullptr, nullptr},
    {0x018a, kGroupTableRow, kFamilyListBox, L"LB_GETTEXTLEN", nullptr, nullptr},
    {0x018b, kGroupTableRow, kFamilyListBox, L"LB_GETCOUNT", nullptr, nullptr},
    {0x018c, kGroupTableRow, kFamilyListBox, L"LB_SELECTSTRING", nullptr, nullptr},
    {0x018d, kGroupTableRow, kFamilyListBox, L"LB_DIR", nullptr, nullptr},
    {0x018e, kGroupTableRow, kFamilyListBox, L"LB_GETTOPINDEX", nullptr, nullptr},
    {0x018f, kGroupTableRow, kFamilyListBox, L"LB_FINDSTRING", nullptr, nullptr},
    {0x0190, kGroupTableRow, kFamilyListBox, L"LB_GETSELCOUNT", nullptr, nullptr},
    {0x0191, kGroupTableRow, kFamilyListBox, L"LB_GETSELITEMS", nullptr, nullptr},
    {0x0192, kGroupTableRow, kFamilyListBox, L"LB_SETTABSTOPS", nullptr, nullptr},
    {0x0193, kGroupTableRow, kFamilyListBox, L"LB_GETHORIZONTALEXTENT", nullptr, nullptr},
    {0x0194, kGroupTableRow, kFamilyListBox, L"LB_SETHORIZONTALEXTENT", nullptr, nullptr},
    {0x0195, kGroupTableRow, kFamilyListBox, L"LB_SETCOLUMNWIDTH", nullptr, nullptr},
    {0x0196, kGroupTableRow, kFamilyListBox, L"LB_ADDFILE", nullptr, nullptr},
    {0x0197, kGroupTableRow, kFamilyListBox, L"LB_SETTOPINDEX", nullptr, nullptr},
    {0x0198, kGroupTableRow, kFamilyListBox, L"LB_GETITEMRECT", nullptr, nullptr},
    {0x0199, kGroupTableRow, kFamilyListBox, L"LB_GETITEMDATA", nullptr, nullptr},
    {0x019a, kGroupTableRow, kFamilyListBox, L"LB_SETITEMDATA", nullptr, nullptr},
    {0x019b, kGroupTableRow, kFamilyListBox, L"LB_SELITEMRANGE", nullptr, nullptr},
    {0x019c, kGroupTableRow, kFamilyListBox, L"LB_SETANCHORINDEX", nullptr, nullptr},
    {0x019d, kGroupTableRow, kFamilyListBox, L"LB_GETANCHORINDEX", nullptr, nullptr},
    {0x019e, kGroupTableRow, kFamilyListBox, L"LB_SETCARETINDEX", nullptr, nullptr},
    {0x019f, kGroupTableRow, kFamilyListBox, L"LB_GETCARETINDEX", nullptr, nullptr},
    {0x01a0, kGroupTableRow, kFamilyListBox, L"LB_SETITEMHEIGHT", nullptr, nullptr},
    {0x01a1, kGroupTableRow, kFamilyListBox, L"LB_GETITEMHEIGHT", nullptr, nullptr},
    {0x01a2, kGroupTableRow, kFamilyListBox, L"LB_FINDSTRINGEXACT", nullptr, nullptr},
    {0x01a5, kGroupTableRow, kFamilyListBox, L"LB_SETLOCALE", nullptr, nullptr},
    {0x01a6, kGroupTableRow, kFamilyListBox, L"LB_GETLOCALE", nullptr, nullptr},
    {0x01a7, kGroupTableRow, kFamilyListBox, L"LB_SETCOUNT", nullptr, nullptr},
    {0x01a8, kGroupTableRow, kFamilyListBox, L"LB_INITSTORAGE", nullptr, nullptr},
    {0x01a9, kGroupTableRow, kFamilyListBox, L"LB_ITEMFROMPOINT", nullptr, nullptr},
    {0x01b1, kGroupTableRow, kFamilyListBox, L"LB_MULTIPLEADDSTRING", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateListBoxDecoder() {
    return new MessageTypeDecoder(kListBoxMessages, CountRows(kListBoxMessages), L"Listbox");
}
