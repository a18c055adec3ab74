/*
 * Builds the popup that offers to hide a message record's groups and its family, and maps the
 * popup's command ids back to group bits. The record's groupMask is tested against the bit of each
 * entry in kGroupItems, and its family number indexes kFamilyLabels. GroupOfCommand reads the same
 * item table the other way round.
 */
#include "MessageGroupMenu.h"

namespace {
struct GroupItem {
    UINT bit;
    UINT id;
    const wchar_t* label;
};

const GroupItem kGroupItems[] = {
    {0x02, ID_HIDE_GROUP_NONCLIENT, L"Non-client"},
    {0x04, ID_HIDE_GROUP_MOUSE, L"Mouse"},
    {0x08, ID_HIDE_GROUP_REGISTERED, L"Registered"},
    {0x10, ID_HIDE_GROUP_DRAWING, L"Drawing/painting"},
    {0x20, ID_HIDE_GROUP_SIZING, L"Sizing/moving"},
};

// Index = family number; family 1 (generic window messages) has no item.
const wchar_t* const kFamilyLabels[] = {
    nullptr,         nullptr,       L"Button",        L"Combo box",          L"Edit",
    L"Listbox",      L"Scrollbar",  L"Static",        L"Tool bar",           L"Track bar",
    L"Header",       L"Tooltip",    L"Progress bar",  L"Rebar",              L"Animation",
    L"Tree view",    L"List view",  L"Up/down",       L"Month/day calendar", L"Pager",
    L"Status bar",   L"Combo box-ex", L"Tab control", L"Date/time picker",   L"IP address",
    L"Hotkey",       L"User/application", L"Application specific",
};
}  // namespace

const wchar_t* FamilyLabel(UINT family) {
    // Families 0 and 1 hold null here, as does any number past the end of the table.
    return family < sizeof kFamilyLabels / sizeof kFamilyLabels[0] ? kFamilyLabels[family] : nullptr;
}

UINT GroupOfCommand(UINT id) {
    for (const GroupItem& item : kGroupItems) {
        if (item.id == id) return item.bit;
    }
    // ID_HIDE_FAMILY is not in the item table, so it also yields 0.
    return 0;
}

// Each item goes in at the top, so the last group found ends up first.
HMENU BuildGroupPopup(const MessageRecord& record) {
    HMENU popup = CreatePopupMenu();
    for (const GroupItem& item : kGroupItems) {
        if (record.groupMask & item.bit) InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, item.id, item.label);
    }
    if (const wchar_t* family = FamilyLabel(record.family))
        InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, ID_HIDE_FAMILY, family);
    // The caller takes the menu. A record with no groups or family to offer gets null, and the
    // empty menu is destroyed rather than left behind.
    if (GetMenuItemCount(popup) > 0) return popup;
    DestroyMenu(popup);
    return nullptr;
}
