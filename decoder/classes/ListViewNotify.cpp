// The records of list view notifications.
#include <cstddef>
#include "ListViewRecords.h"
#include "NameTables.h"
#include "NotifyDetails.h"

namespace {
// The state lines appear only when uChanged includes LVIF_STATE, so a change that lacks that bit
// gives just item, subitem and the changed mask.
void AddChangeLines(DecodedMessage& message) {
    NMLISTVIEW change;
    if (!message.ReadParam(message.lParam, change, L"NMLISTVIEW")) return;
    message.AddFormattedLine(L"Item: %d", change.iItem);
    message.AddFormattedLine(L"Subitem: %d", change.iSubItem);
    message.AddFormattedLine(L"Changed: %s", ListItemMaskText(change.uChanged).c_str());
    if (change.uChanged & LVIF_STATE) {
        message.AddFormattedLine(L"New State: %s", ListStateText(change.uNewState).c_str());
        message.AddFormattedLine(L"Old State: %s", ListStateText(change.uOldState).c_str());
    }
}

// The item record follows the NMHDR in both the A and W display-info forms, so the wide offset
// finds it for either width.
void AddDisplayInfoLines(DecodedMessage& message, TextWidth width, bool withText) {
    AddListItemLines(message, message.lParam + offsetof(NMLVDISPINFOW, item), width, withText);
}

// Only the virtual key of NMLVKEYDOWN is shown.
void AddKeyLines(DecodedMessage& message) {
    NMLVKEYDOWN key;
    if (message.ReadParam(message.lParam, key, L"NMLVKEYDOWN")) VirtualKeyLine(message, key.wVKey);
}
}  // namespace

// Chooses the record reader by notification code, and any code not listed adds no lines.
void AddListViewNotifyLines(DecodedMessage& message, UINT code) {
    switch (code) {
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED:
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_COLUMNCLICK:
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
        AddChangeLines(message);
        break;
    // A request for display information: the text is what the parent is to fill in.
    case LVN_GETDISPINFOA:
        AddDisplayInfoLines(message, TextWidth::Ansi, false);
        break;
    case LVN_GETDISPINFOW:
        AddDisplayInfoLines(message, TextWidth::Wide, false);
        break;
    case LVN_SETDISPINFOA:
    case LVN_BEGINLABELEDITA:
    case LVN_ENDLABELEDITA:
        AddDisplayInfoLines(message, TextWidth::Ansi, true);
        break;
    case LVN_SETDISPINFOW:
    case LVN_BEGINLABELEDITW:
    case LVN_ENDLABELEDITW:
        AddDisplayInfoLines(message, TextWidth::Wide, true);
        break;
    case LVN_KEYDOWN:
        AddKeyLines(message);
        break;
    default:
        break;
    }
}
