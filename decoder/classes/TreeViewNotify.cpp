// The records of tree view notifications.
#include <cstddef>
#include "NameTables.h"
#include "NotifyDetails.h"
#include "TreeViewRecords.h"

namespace {
// The values of the action field in a selection-change record.
const ValueName kSelectionActions[] = {
    {TVC_UNKNOWN, L"Action: TVC_UNKNOWN"},
    {TVC_BYMOUSE, L"Action: TVC_BYMOUSE"},
    {TVC_BYKEYBOARD, L"Action: TVC_BYKEYBOARD"},
};

// This copy lives in its own anonymous namespace, apart from the one in the tree view decoder. Its
// lines say "Action:" rather than "Flag:".
const ValueName kExpandActions[] = {
    {TVE_COLLAPSE, L"Action: TVE_COLLAPSE"},
    {TVE_EXPAND, L"Action: TVE_EXPAND"},
    {TVE_TOGGLE, L"Action: TVE_TOGGLE"},
    {TVE_EXPANDPARTIAL, L"Action: TVE_EXPANDPARTIAL"},
    {TVE_COLLAPSERESET, L"Action: TVE_COLLAPSERESET"},
};

// Chooses which of the two embedded item records gets printed in full.
enum class Shown { NewItem, OldItem };

// Pairs a table with its length, so AddChangeLines can take either action table, or none at all.
struct Actions {
    const ValueName* names;  // null: the notification carries no action
    int count;
};

// N is deduced from the array, so the count always matches the table's length.
template <size_t N>
constexpr Actions ActionsOf(const ValueName (&names)[N]) {
    return {names, static_cast<int>(N)};
}

// Used for drag and delete notifications; because names is null, no action line is printed.
constexpr Actions kNoAction = {nullptr, 0};

// The action, the handle of the item the change leaves, and the record of the
// item it concerns (the new one, or for a deletion the old one).
void AddChangeLines(DecodedMessage& message, Actions actions, Shown shown, TextWidth width) {
    // The record is read in its wide form at both widths. Only the text reading depends on width.
    NMTREEVIEWW change;
    if (!message.ReadParam(message.lParam, change, L"NMTREEVIEW")) return;
    if (actions.names) {
        const wchar_t* line = FindValueName(change.action, actions.names, actions.count);
        if (line) {
            message.AddLine(line);
        } else {
            // If an action has no row in the table, it prints as its raw number.
            message.AddFormattedLine(L"Action: %d", change.action);
        }
    }
    // The old item's handle is printed in every case, even when itemOld is also the record shown
    // below.
    message.AddFormattedLine(L"Old item: 0x%08x", Low32(reinterpret_cast<ULONG_PTR>(change.itemOld.hItem)));
    AddTreeItemRecordLines(message, shown == Shown::NewItem ? change.itemNew : change.itemOld, width);
}

// Reads an NMTVDISPINFO. The mask is changed only in this local copy, so the text field is skipped
// without touching the target.
void AddDisplayInfoLines(DecodedMessage& message, TextWidth width, bool withText) {
    NMTVDISPINFOW info;
    if (!message.ReadParam(message.lParam, info, L"NMTVDISPINFO")) return;
    // A request for display information: the text is what the parent is to fill in.
    if (!withText) info.item.mask &= ~TVIF_TEXT;
    AddTreeItemRecordLines(message, info.item, width);
}

// TVN_KEYDOWN has a single code for both widths and carries no text, so it needs no width.
void AddKeyLines(DecodedMessage& message) {
    NMTVKEYDOWN key;
    if (message.ReadParam(message.lParam, key, L"NMTVKEYDOWN")) VirtualKeyLine(message, key.wVKey);
}

// Maps the ANSI notification codes to Ansi; every W code and anything unlisted is treated as Wide.
TextWidth WidthOf(UINT code) {
    switch (code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGEDA:
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_DELETEITEMA:
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA:
    case TVN_GETDISPINFOA:
    case TVN_SETDISPINFOA:
    case TVN_BEGINLABELEDITA:
    case TVN_ENDLABELEDITA:
        return TextWidth::Ansi;
    default:
        return TextWidth::Wide;
    }
}
}  // namespace

// Each notification code is routed to the reader for its record type. For a display-info code, the
// flag decides whether the text is shown.
void AddTreeViewNotifyLines(DecodedMessage& message, UINT code) {
    TextWidth width = WidthOf(code);
    switch (code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        AddChangeLines(message, ActionsOf(kSelectionActions), Shown::NewItem, width);
        break;
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW:
        AddChangeLines(message, ActionsOf(kExpandActions), Shown::NewItem, width);
        break;
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case TVN_BEGINRDRAGA:
    case TVN_BEGINRDRAGW:
        AddChangeLines(message, kNoAction, Shown::NewItem, width);
        break;
    case TVN_DELETEITEMA:
    case TVN_DELETEITEMW:
        AddChangeLines(message, kNoAction, Shown::OldItem, width);
        break;
    case TVN_GETDISPINFOA:
    case TVN_GETDISPINFOW:
        AddDisplayInfoLines(message, width, false);
        break;
    case TVN_SETDISPINFOA:
    case TVN_SETDISPINFOW:
    case TVN_BEGINLABELEDITA:
    case TVN_BEGINLABELEDITW:
    case TVN_ENDLABELEDITA:
    case TVN_ENDLABELEDITW:
        AddDisplayInfoLines(message, width, true);
        break;
    case TVN_KEYDOWN:
        AddKeyLines(message);
        break;
    // A code not listed here adds no lines.
    default:
        break;
    }
}
