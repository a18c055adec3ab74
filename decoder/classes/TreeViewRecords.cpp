/*
 * Turns TVITEM and TVINSERTSTRUCT records from the target into lines. AddTreeInsertLines reads the
 * two placement handles at the start of an insert record, then passes the address of its embedded
 * item to AddTreeItemLines. AddTreeItemLines reads a TVITEMW and hands it to
 * AddTreeItemRecordLines, which notification code also calls directly with records it has already
 * read. lParam, state and text are printed only when the mask names them, and the text is read at
 * the width the caller passes.
 */
#include "TreeViewRecords.h"
#include <cstddef>

namespace {
// The mask bits that are named one at a time in the "Mask:" line.
const FlagName kItemMask[] = {
    {TVIF_CHILDREN, L"TVIF_CHILDREN"}, {TVIF_DI_SETITEM, L"TVIF_DI_SETITEM"},
    {TVIF_HANDLE, L"TVIF_HANDLE"},     {TVIF_IMAGE, L"TVIF_IMAGE"},
    {TVIF_PARAM, L"TVIF_PARAM"},       {TVIF_SELECTEDIMAGE, L"TVIF_SELECTEDIMAGE"},
    {TVIF_STATE, L"TVIF_STATE"},       {TVIF_TEXT, L"TVIF_TEXT"},
    {TVIF_INTEGRAL, L"TVIF_INTEGRAL"},
};

const FlagName kItemStates[] = {
    {TVIS_BOLD, L"TVIS_BOLD"},
    {TVIS_CUT, L"TVIS_CUT"},
    {TVIS_EXPANDED, L"TVIS_EXPANDED"},
    {TVIS_DROPHILITED, L"TVIS_DROPHILITED"},
    {TVIS_EXPANDEDONCE, L"TVIS_EXPANDEDONCE"},
    {TVIS_EXPANDPARTIAL, L"TVIS_EXPANDPARTIAL"},
    {TVIS_SELECTED, L"TVIS_SELECTED"},
};

// The platform gives the state-image and user masks the same bits; any bit
// of a mask names it.
const MaskName kStateMaskGroups[] = {
    {TVIS_OVERLAYMASK, L"TVIS_OVERLAYMASK", true},
    {TVIS_STATEIMAGEMASK, L"TVIS_STATEIMAGEMASK", true},
    {TVIS_USERMASK, L"TVIS_USERMASK", true},
};

// TVI_ROOT, TVI_FIRST, TVI_LAST and TVI_SORT are special handle values, so they are compared as
// whole pointer-sized numbers.
const ValueName kInsertPlaces[] = {
    {reinterpret_cast<LONG_PTR>(TVI_ROOT), L"hInsertAfter: TVI_ROOT"},
    {reinterpret_cast<LONG_PTR>(TVI_FIRST), L"hInsertAfter: TVI_FIRST"},
    {reinterpret_cast<LONG_PTR>(TVI_LAST), L"hInsertAfter: TVI_LAST"},
    {reinterpret_cast<LONG_PTR>(TVI_SORT), L"hInsertAfter: TVI_SORT"},
};

// The mask names the state bits it selects as well as the image groups.
WString StateMaskText(UINT stateMask) {
    // The state names and the group names are joined with " | " only when both are present. For
    // example, TVIS_BOLD with one overlay bit gives "TVIS_BOLD | TVIS_OVERLAYMASK", while the
    // overlay bit alone gives just "TVIS_OVERLAYMASK".
    WString names = JoinFlagNames(stateMask, kItemStates);
    WString groups = JoinMaskNames(stateMask, kStateMaskGroups);
    if (!names.IsEmpty() && !groups.IsEmpty()) names += L" | ";
    names += groups;
    return names;
}

// A pointer below 0x10000 is no text (an integer resource); it shows as empty.
void AddItemText(DecodedMessage& message, const TVITEMW& item, TextWidth width) {
    ULONG_PTR address = reinterpret_cast<ULONG_PTR>(item.pszText);
    // The callback marker is reported as such, and nothing is read from it.
    if (IsCallbackText(address)) {
        message.AddLine(L"Text: Callback");
    } else {
        // A nonzero cchTextMax is taken to mean a buffer that the control fills; zero means text
        // that the caller supplied.
        ItemText text = item.cchTextMax > 0 ? ItemText::Received : ItemText::Given;
        AddItemTextLine(message, L"Text", address, width == TextWidth::Wide, text, item.cchTextMax);
    }
}
}  // namespace

void AddTreeItemRecordLines(DecodedMessage& message, const TVITEMW& item, TextWidth width) {
    message.AddFormattedLine(L"Item: 0x%08x", Low32(reinterpret_cast<ULONG_PTR>(item.hItem)));
    message.AddFormattedLine(L"Mask: %s", JoinFlagNames(item.mask, kItemMask).c_str());
    // Each optional field is shown only when its mask bit is set, because the other fields may
    // hold leftover data.
    if (item.mask & TVIF_PARAM) message.AddFormattedLine(L"lParam: 0x%08x", Low32(item.lParam));
    if (item.mask & TVIF_STATE) {
        AddFlagsLine(message, L"State", item.state, kItemStates);
        message.AddFormattedLine(L"State Mask: %s", StateMaskText(item.stateMask).c_str());
    }
    if (item.mask & TVIF_TEXT) AddItemText(message, item, width);
}

void AddTreeItemLines(DecodedMessage& message, ULONG_PTR address, TextWidth width) {
    TVITEMW item;
    if (message.ReadParam(address, item, L"TVITEM")) AddTreeItemRecordLines(message, item, width);
}

// Mirrors just the two leading handles of TVINSERTSTRUCT, so this read does not depend on the item
// union that follows them.
void AddTreeInsertLines(DecodedMessage& message, ULONG_PTR address, TextWidth width) {
    struct Placement {
        HTREEITEM parent;
        HTREEITEM after;
    } placement;
    if (!message.ReadParam(address, placement, L"TVINSERTSTRUCT")) return;
    message.AddFormattedLine(L"hParent: 0x%08x", Low32(reinterpret_cast<ULONG_PTR>(placement.parent)));
    // The special insert values are matched as signed numbers. Any other value is taken to be an
    // ordinary item handle and is printed as unknown.
    LONG_PTR after = reinterpret_cast<LONG_PTR>(placement.after);
    if (const wchar_t* line = FindValueName(after, kInsertPlaces)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(L"hInsertAfter (unknown): 0x%08x", Low32(after));
    }
    // The embedded item is read from its own offset. The wide layout's offset is used at both
    // widths, because the text field is a pointer in either form.
    AddTreeItemLines(message, address + offsetof(TVINSERTSTRUCTW, item), width);
}
