/*
 * Turns the list view records that message parameters point at into lines on a DecodedMessage.
 * Each reader value-initialises its record and copies only a set number of bytes through SafeRead,
 * so fields past that count stay zero. A failed read adds an unreadable line and ends that
 * caller's output. After a read, each field is printed only when the record's own mask or flags
 * bit selects it, and bit sets are named through the tables here. The message and notification
 * decoders call these functions and pass the text width that decides how a pszText is read.
 */
#include "ListViewRecords.h"
#include <cstddef>

namespace {
const FlagName kItemMask[] = {
    {LVIF_COLUMNS, L"LVIF_COLUMNS"}, {LVIF_DI_SETITEM, L"LVIF_DI_SETITEM"}, {LVIF_GROUPID, L"LVIF_GROUPID"},
    {LVIF_IMAGE, L"LVIF_IMAGE"},     {LVIF_INDENT, L"LVIF_INDENT"},         {LVIF_NORECOMPUTE, L"LVIF_NORECOMPUTE"},
    {LVIF_PARAM, L"LVIF_PARAM"},     {LVIF_STATE, L"LVIF_STATE"},           {LVIF_TEXT, L"LVIF_TEXT"},
};

const FlagName kItemStates[] = {
    {LVIS_ACTIVATING, L"LVIS_ACTIVATING"}, {LVIS_CUT, L"LVIS_CUT"},           {LVIS_DROPHILITED, L"LVIS_DROPHILITED"},
    {LVIS_FOCUSED, L"LVIS_FOCUSED"},       {LVIS_SELECTED, L"LVIS_SELECTED"},
};

const FlagName kColumnMask[] = {
    {LVCF_FMT, L"LVCF_FMT"},         {LVCF_IMAGE, L"LVCF_IMAGE"}, {LVCF_ORDER, L"LVCF_ORDER"},
    {LVCF_SUBITEM, L"LVCF_SUBITEM"}, {LVCF_TEXT, L"LVCF_TEXT"},   {LVCF_WIDTH, L"LVCF_WIDTH"},
};

const MaskName kColumnFormats[] = {
    {LVCFMT_BITMAP_ON_RIGHT, L"LVCFMT_BITMAP_ON_RIGHT", false}, {LVCFMT_CENTER, L"LVCFMT_CENTER", false},
    {LVCFMT_COL_HAS_IMAGES, L"LVCFMT_COL_HAS_IMAGES", false},   {LVCFMT_IMAGE, L"LVCFMT_IMAGE", false},
    {LVCFMT_JUSTIFYMASK, L"LVCFMT_JUSTIFYMASK", true},          {LVCFMT_RIGHT, L"LVCFMT_RIGHT", false},
};

const FlagName kFindFlags[] = {
    {LVFI_PARAM, L"LVFI_PARAM"}, {LVFI_PARTIAL, L"LVFI_PARTIAL"},     {LVFI_STRING, L"LVFI_STRING"},
    {LVFI_WRAP, L"LVFI_WRAP"},   {LVFI_NEARESTXY, L"LVFI_NEARESTXY"},
};

// Keys that are named when LVFI_NEARESTXY asks for the item nearest a point.
const ValueName kDirections[] = {
    {VK_PRIOR, L"vkDirection: VK_PRIOR"}, {VK_NEXT, L"vkDirection: VK_NEXT"}, {VK_END, L"vkDirection: VK_END"},
    {VK_HOME, L"vkDirection: VK_HOME"},   {VK_LEFT, L"vkDirection: VK_LEFT"}, {VK_UP, L"vkDirection: VK_UP"},
    {VK_RIGHT, L"vkDirection: VK_RIGHT"}, {VK_DOWN, L"vkDirection: VK_DOWN"},
};

// LVHT_ABOVE and LVHT_ONITEMSTATEICON share their bit, as the platform defines them.
const FlagName kHitTestFlags[] = {
    {0x8, L"LVHT_ABOVE"},
    {LVHT_BELOW, L"LVHT_BELOW"},
    {LVHT_NOWHERE, L"LVHT_NOWHERE"},
    {LVHT_ONITEMICON, L"LVHT_ONITEMICON"},
    {LVHT_ONITEMLABEL, L"LVHT_ONITEMLABEL"},
    {LVHT_ONITEMSTATEICON, L"LVHT_ONITEMSTATEICON"},
    {LVHT_TOLEFT, L"LVHT_TOLEFT"},
    {LVHT_TORIGHT, L"LVHT_TORIGHT"},
};

// Each entry is a single raw bit, so a style word is named bit by bit.
const FlagName kExtendedStyles[] = {
    {0x1, L"LVS_EX_GRIDLINES"},         {0x2, L"LVS_EX_SUBITEMIMAGES"},     {0x4, L"LVS_EX_CHECKBOXES"},
    {0x8, L"LVS_EX_TRACKSELECT"},       {0x10, L"LVS_EX_HEADERDRAGDROP"},   {0x20, L"LVS_EX_FULLROWSELECT"},
    {0x40, L"LVS_EX_ONECLICKACTIVATE"}, {0x80, L"LVS_EX_TWOCLICKACTIVATE"}, {0x100, L"LVS_EX_FLATSB"},
    {0x200, L"LVS_EX_REGIONAL"},        {0x400, L"LVS_EX_INFOTIP"},         {0x800, L"LVS_EX_UNDERLINEHOT"},
    {0x1000, L"LVS_EX_UNDERLINECOLD"},  {0x2000, L"LVS_EX_MULTIWORKAREAS"}, {0x4000, L"LVS_EX_LABELTIP"},
    {0x8000, L"LVS_EX_BORDERSELECT"},   {0x10000, L"LVS_EX_DOUBLEBUFFER"},  {0x20000, L"LVS_EX_HIDELABELS"},
    {0x40000, L"LVS_EX_SINGLEROW"},     {0x80000, L"LVS_EX_SNAPTOGRID"},    {0x100000, L"LVS_EX_SIMPLESELECT"},
};

// The fields of the oldest record forms that callers still pass.
constexpr size_t kItemBytes = offsetof(LVITEMW, cColumns);
// Reads through iOrder, the last field of the oldest LVCOLUMN form, so later fields stay zero.
constexpr size_t kColumnBytes = offsetof(LVCOLUMNW, iOrder) + sizeof(int);
// Reads through iSubItem, so iGroup and any later field stay zero.
constexpr size_t kHitTestBytes = offsetof(LVHITTESTINFO, iSubItem) + sizeof(int);

// The record is value-initialised first, so bytes past the count read, and every field after a
// failed read, are zero. On failure an unreadable line names the record and the address.
template <typename Record>
bool ReadRecord(DecodedMessage& message, ULONG_PTR address, size_t bytes, Record& record, const wchar_t* what) {
    record = Record();
    if (SafeRead(address, &record, bytes)) return true;
    message.AddUnreadableLine(what, address);
    return false;
}

// The text line of a record's pszText: the callback marker has a name of its own.
void AddItemText(DecodedMessage& message, const wchar_t* text, int limit, TextWidth width) {
    // IsCallbackText picks out the callback marker; any other pointer is passed on with the
    // record's limit and width.
    ULONG_PTR address = reinterpret_cast<ULONG_PTR>(text);
    if (IsCallbackText(address)) {
        message.AddLine(L"Text: CALLBACK");
    } else {
        AddRecordTextLine(message, address, limit, width);
    }
}
}  // namespace

// Shared by the item messages and the notifications. Only kItemBytes are read, so cColumns and
// later fields are zero.
bool ReadListItem(DecodedMessage& message, ULONG_PTR address, LVITEMW& item) {
    return ReadRecord(message, address, kItemBytes, item, L"LVITEM");
}

bool ReadListHitTest(DecodedMessage& message, ULONG_PTR address, LVHITTESTINFO& hit) {
    return ReadRecord(message, address, kHitTestBytes, hit, L"LVHITTESTINFO");
}

WString ListItemMaskText(UINT mask) { return JoinFlagNames(mask, kItemMask); }

WString ListStateText(UINT state) { return JoinFlagNames(state, kItemStates); }

// Both lines are named with the state table, mask first, so a mask and state of the same bits
// print the same names.
void AddListStateLines(DecodedMessage& message, UINT stateMask, UINT state) {
    message.AddFormattedLine(L"State Mask: %s", ListStateText(stateMask).c_str());
    message.AddFormattedLine(L"State: %s", ListStateText(state).c_str());
}

void AddListItemTextLine(DecodedMessage& message, const LVITEMW& item, TextWidth width) {
    AddItemText(message, item.pszText, item.cchTextMax, width);
}

// Each optional field prints only when its LVIF bit is in mask. With withText false the text is
// skipped even when LVIF_TEXT is set, because that buffer is not filled yet.
void AddListItemLines(DecodedMessage& message, ULONG_PTR address, TextWidth width, bool withText) {
    LVITEMW item;
    if (!ReadListItem(message, address, item)) return;
    message.AddFormattedLine(L"Item: %d", item.iItem);
    message.AddFormattedLine(L"Subitem: %d", item.iSubItem);
    message.AddFormattedLine(L"Mask: %s", ListItemMaskText(item.mask).c_str());
    if (item.mask & LVIF_STATE) AddListStateLines(message, item.stateMask, item.state);
    if (item.mask & LVIF_PARAM) message.AddFormattedLine(L"lParam: %I64d", static_cast<long long>(item.lParam));
    if (item.mask & LVIF_INDENT) message.AddFormattedLine(L"Indent: %d", item.iIndent);
    if (item.mask & LVIF_IMAGE) message.AddFormattedLine(L"Image: %d", item.iImage);
    if (item.mask & LVIF_GROUPID) message.AddFormattedLine(L"Group ID: %d", item.iGroupId);
    if (withText && (item.mask & LVIF_TEXT)) AddListItemTextLine(message, item, width);
}

// Follows the same pattern with LVCF bits. Format bits go through JoinMaskNames, whose table marks
// LVCFMT_JUSTIFYMASK as a mask entry.
void AddListColumnLines(DecodedMessage& message, ULONG_PTR address, TextWidth width) {
    LVCOLUMNW column;
    if (!ReadRecord(message, address, kColumnBytes, column, L"LVCOLUMN")) return;
    message.AddFormattedLine(L"Mask: %s", JoinFlagNames(column.mask, kColumnMask).c_str());
    if (column.mask & LVCF_FMT)
        message.AddFormattedLine(L"Format: %s",
                                 JoinMaskNames(static_cast<ULONG_PTR>(column.fmt), kColumnFormats).c_str());
    if (column.mask & LVCF_ORDER) message.AddFormattedLine(L"Order: %d", column.iOrder);
    if (column.mask & LVCF_IMAGE) message.AddFormattedLine(L"Image: %d", column.iImage);
    if (column.mask & LVCF_SUBITEM) message.AddFormattedLine(L"Subitem: %d", column.iSubItem);
    if (column.mask & LVCF_WIDTH) message.AddFormattedLine(L"Width: %d", column.cx);
    if (column.mask & LVCF_TEXT) AddItemText(message, column.pszText, column.cchTextMax, width);
}

// Reads the whole LVFINDINFOW and shows only the lParam's low 32 bits in hex. The point and
// direction print only with LVFI_NEARESTXY, and the text prints for LVFI_STRING or LVFI_PARTIAL
// with a limit of 0.
void AddListFindLines(DecodedMessage& message, ULONG_PTR address, TextWidth width) {
    LVFINDINFOW find;
    if (!ReadRecord(message, address, sizeof find, find, L"LVFINDINFO")) return;
    AddFlagsLine(message, L"Flags", find.flags, kFindFlags);
    if (find.flags & LVFI_PARAM) message.AddFormattedLine(L"lParam: %08x", Low32(find.lParam));
    if (find.flags & LVFI_NEARESTXY) {
        message.AddFormattedLine(L"Point: %d,%d", find.pt.x, find.pt.y);
        AddValueLineOrNumber(message, find.vkDirection, kDirections, L"Unknown vkDirection: %d");
    }
    if (find.flags & (LVFI_STRING | LVFI_PARTIAL))
        AddRecordTextLine(message, reinterpret_cast<ULONG_PTR>(find.psz), 0, width);
}

// Shows the point and flags; the item and subitem are left to callers that need them.
void AddListHitTestLines(DecodedMessage& message, ULONG_PTR address) {
    LVHITTESTINFO hit;
    if (!ReadListHitTest(message, address, hit)) return;
    message.AddFormattedLine(L"Point: %d, %d", hit.pt.x, hit.pt.y);
    AddFlagsLine(message, L"Flags", hit.flags, kHitTestFlags);
}

// Returns "none" when no listed bit is set, so a value of 0 prints "none" rather than an empty
// name.
WString ListExtendedStyleText(ULONG_PTR value) {
    WString names = JoinFlagNames(value, kExtendedStyles);
    return names.IsEmpty() ? WString(L"none") : names;
}
