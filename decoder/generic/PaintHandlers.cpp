/*
 * Decodes painting messages: the redraw switch, the device handles of background erase and
 * print-client, the nonclient paint region, and the owner-draw structure lParam points to.
 * Owner-draw fields are named through value and flag tables and written one per line. The
 * structure is read only through ReadParam, so an unreadable pointer gives its line and no field
 * lines.
 */
#include "GenericHandlers.h"
#include "HandlerLines.h"

namespace {
// Types beyond ODT_STATIC are given as numbers, each with the name it is written under.
const ValueName kControlTypes[] = {
    {ODT_MENU, L"Control type: ODT_MENU"},       {ODT_LISTBOX, L"Control type: ODT_LISTBOX"},
    {ODT_COMBOBOX, L"Control type: ODT_COMBOBOX"}, {ODT_BUTTON, L"Control type: ODT_BUTTON"},
    {ODT_STATIC, L"Control type: ODT_STATIC"},   {100, L"Control type: ODT_HEADER"},
    {101, L"Control type: ODT_TAB"},             {102, L"Control type: ODT_LISTVIEW"},
};

const FlagName kItemActions[] = {
    {ODA_DRAWENTIRE, L"ODA_DRAWENTIRE"},
    {ODA_FOCUS, L"ODA_FOCUS"},
    {ODA_SELECT, L"ODA_SELECT"},
};

const FlagName kItemStates[] = {
    {0x8, L"ODS_CHECKED"},   {0x1000, L"ODS_COMBOBOXEDIT"}, {0x20, L"ODS_DEFAULT"},      {0x4, L"ODS_DISABLED"},
    {0x10, L"ODS_FOCUS"},    {0x2, L"ODS_GRAYED"},          {0x40, L"ODS_HOTLIGHT"},     {0x80, L"ODS_INACTIVE"},
    {0x100, L"ODS_NOACCEL"}, {0x200, L"ODS_NOFOCUSRECT"},   {0x1, L"ODS_SELECTED"},
};

const FlagName kPrintOptions[] = {
    {PRF_CHECKVISIBLE, L"PRF_CHECKVISIBLE"}, {PRF_CHILDREN, L"PRF_CHILDREN"},   {PRF_CLIENT, L"PRF_CLIENT"},
    {PRF_ERASEBKGND, L"PRF_ERASEBKGND"},     {PRF_NONCLIENT, L"PRF_NONCLIENT"}, {PRF_OWNED, L"PRF_OWNED"},
};

// An unnamed control type shows as its number. The action and state lines are written even when no
// listed flag is set.
void AddItemLines(DecodedMessage& message, const DRAWITEMSTRUCT& item) {
    if (const wchar_t* type = FindValueName(item.CtlType, kControlTypes)) {
        message.AddLine(type);
    } else {
        message.AddFormattedLine(L"Control type: Unknown %d", item.CtlType);
    }
    message.AddFormattedLine(L"Item ID: %d", item.itemID);
    message.AddFormattedLine(L"Item action: %s", JoinFlagNames(item.itemAction, kItemActions).c_str());
    message.AddFormattedLine(L"Item state: %s", JoinFlagNames(item.itemState, kItemStates).c_str());
    message.AddFormattedLine(L"Hwnd item: 0x%08x", HandleBits(item.hwndItem));
    AddRectLine(message, L"Item RECT", item.rcItem);
    message.AddFormattedLine(L"Item data: 0x%08I64x", Hex64(item.itemData));
    message.AddFormattedLine(L"HDC: 0x%08x", HandleBits(item.hDC));
}
}  // namespace

void DecodeSetRedraw(DecodedMessage& message) {
    // Any nonzero wParam counts as enabling redraw.
    message.AddLine(message.wParam ? L"Redraw: enabled" : L"Redraw: disabled");
}

void DecodeEraseBackground(DecodedMessage& message) {
    message.AddFormattedLine(L"HDC: 0x%08I64x", Hex64(message.wParam));
}

void DecodeDrawItem(DecodedMessage& message) {
    message.AddFormattedLine(L"ID: %d", static_cast<int>(message.wParam));
    DRAWITEMSTRUCT item;
    if (message.ReadParam(message.lParam, item, L"DRAWITEMSTRUCT")) AddItemLines(message, item);
}

void DecodeNcPaint(DecodedMessage& message) {
    // A wParam of 1 stands for the whole frame rather than a region handle. Every other value,
    // zero included, is shown as a handle.
    if (message.wParam == 1) {
        message.AddLine(L"Draw entire frame: true");
    } else {
        message.AddFormattedLine(L"Update region handle: 0x%08I64x", Hex64(message.wParam));
    }
}

void DecodePrintClient(DecodedMessage& message) {
    message.AddFormattedLine(L"Device handle: 0x%08I64x", Hex64(message.wParam));
    // No options line is written when none of the listed PRF_ bits is set.
    AddFlagsLineIfAny(message, L"Drawing options", message.lParam, kPrintOptions);
}
