// The tree view family: its table, and the handlers that explain the
// TVITEM records its messages carry. Messages without handlers show the default lines.
#include "ClassDecoders.h"
#include "HookedDecoder.h"
#include "TreeViewRecords.h"

namespace {
// The expand actions, matched by AddValueLineOrNumber as whole values rather than bit by bit. A
// combination that has no row of its own falls through to the "Flag (unknown): n" line.
const ValueName kExpandActions[] = {
    {TVE_COLLAPSE, L"Flag: TVE_COLLAPSE"},
    {TVE_EXPAND, L"Flag: TVE_EXPAND"},
    {TVE_TOGGLE, L"Flag: TVE_TOGGLE "},
    {TVE_EXPANDPARTIAL, L"Flag: TVE_EXPANDPARTIAL"},
    {TVE_COLLAPSERESET, L"Flag: TVE_COLLAPSERESET"},
};

// The TVM_GETNEXTITEM relation codes, one code per message, looked up the same way as the expand
// actions.
const ValueName kNextItemFlags[] = {
    {TVGN_ROOT, L"Flag: TVGN_ROOT"},
    {TVGN_NEXT, L"Flag: TVGN_NEXT"},
    {TVGN_PREVIOUS, L"Flag: TVGN_PREVIOUS"},
    {TVGN_PARENT, L"Flag: TVGN_PARENT"},
    {TVGN_CHILD, L"Flag: TVGN_CHILD"},
    {TVGN_FIRSTVISIBLE, L"Flag: TVGN_FIRSTVISIBLE"},
    {TVGN_NEXTVISIBLE, L"Flag: TVGN_NEXTVISIBLE"},
    {TVGN_PREVIOUSVISIBLE, L"Flag: TVGN_PREVIOUSVISIBLE"},
    {TVGN_DROPHILITE, L"Flag: TVGN_DROPHILITE"},
    {TVGN_CARET, L"Flag: TVGN_CARET"},
    {TVGN_LASTVISIBLE, L"Flag: TVGN_LASTVISIBLE"},
};

// A subset of the codes in kNextItemFlags. They are the only ones TVM_SELECTITEM names here; any
// other code prints as an unknown number.
const ValueName kSelectFlags[] = {
    {TVGN_FIRSTVISIBLE, L"Flag: TVGN_FIRSTVISIBLE"},
    {TVGN_DROPHILITE, L"Flag: TVGN_DROPHILITE"},
    {TVGN_CARET, L"Flag: TVGN_CARET"},
};

// Whole values: a hit on an item is reported as TVHT_ONITEM, not by its parts.
const ValueName kHitTestFlags[] = {
    {TVHT_NOWHERE, L"Flag: TVHT_NOWHERE"},
    {TVHT_ONITEMICON, L"Flag: TVHT_ONITEMICON"},
    {TVHT_ONITEMLABEL, L"Flag: TVHT_ONITEMLABEL"},
    {TVHT_ONITEMINDENT, L"Flag: TVHT_ONITEMINDENT"},
    {TVHT_ONITEMBUTTON, L"Flag: TVHT_ONITEMBUTTON"},
    {TVHT_ONITEMRIGHT, L"Flag: TVHT_ONITEMRIGHT"},
    {TVHT_ONITEMSTATEICON, L"Flag: TVHT_ONITEMSTATEICON"},
    {TVHT_ONITEM, L"Flag: TVHT_ONITEM"},
    {TVHT_ABOVE, L"Flag: TVHT_ABOVE"},
    {TVHT_BELOW, L"Flag: TVHT_BELOW"},
    {TVHT_TORIGHT, L"Flag: TVHT_TORIGHT"},
    {TVHT_TOLEFT, L"Flag: TVHT_TOLEFT"},
};

// Picks the text width that the record readers use for item text. Only the three ANSI codes that
// have record handlers return Ansi; every other code, their W twins included, is read as Wide. For
// example, TVM_GETITEMA (0x110c) gives Ansi and TVM_GETITEMW (0x113e) gives Wide. This is a
// separate function from the notification WidthOf, because each lives in its own anonymous
// namespace.
TextWidth WidthOf(const DecodedMessage& message) {
    switch (message.message) {
    case TVM_INSERTITEMA:
    case TVM_GETITEMA:
    case TVM_SETITEMA:
        return TextWidth::Ansi;
    default:
        return TextWidth::Wide;
    }
}

// Prints only the low 32 bits of the handle, so the line always has eight hex digits, even on a
// 64-bit handle.
void AddItemHandleLine(DecodedMessage& message, ULONG_PTR item) {
    message.AddFormattedLine(L"hitem: 0x%08x", Low32(item));
}

// lParam is the address of the TVINSERTSTRUCT in the target. AddTreeInsertLines reads it there,
// and the message code picks the text width.
void DecodeInsertItem(DecodedMessage& message) { AddTreeInsertLines(message, message.lParam, WidthOf(message)); }

// Here lParam is the item handle itself, not a pointer to one. TVM_DELETEITEM and
// TVM_ENSUREVISIBLE share this handler.
void DecodeItemHandle(DecodedMessage& message) { AddItemHandleLine(message, message.lParam); }

// Any nonzero result counts as success. TVM_DELETEITEM, TVM_EXPAND and both sort messages share
// this handler.
void ReturnResult(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// Any nonzero result is shown as a scroll.
void ReturnEnsureVisible(DecodedMessage& message, LRESULT result) {
    message.AddLine(result ? L"Scrolled: Yes" : L"Scrolled: No");
}

// The action line comes first, then the handle of the item being expanded or collapsed.
void DecodeExpand(DecodedMessage& message) {
    AddValueLineOrNumber(message, WInt(message), kExpandActions, L"Flag (unknown): %d");
    AddItemHandleLine(message, message.lParam);
}

// The item handle goes in at the start of the RECT; the rectangle comes out there.
void DecodeGetItemRect(DecodedMessage& message) {
    // Only a handle's worth of bytes is read from the RECT's address. If that read fails, the
    // handle line is skipped, but the wParam line below still appears.
    HTREEITEM item;
    if (message.ReadParam(message.lParam, item, L"RECT")) AddItemHandleLine(message, reinterpret_cast<ULONG_PTR>(item));
    // A nonzero wParam asks for the text area only; zero asks for the whole row.
    message.AddLine(message.wParam ? L"Rectangle: Include only text" : L"Rectangle: Include entire line");
}

// The result is not consulted. After the call, the same buffer is read again as a full RECT, which
// now holds the rectangle in place of the handle.
void ReturnGetItemRect(DecodedMessage& message, LRESULT) {
    RECT rect;
    if (message.ReadParam(message.lParam, rect, L"RECT"))
        message.AddFormattedLine(L"RECT: %d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom);
}

// Shared by TVM_GETCOUNT and TVM_GETVISIBLECOUNT. Neither sends a parameter worth showing, so both
// have only a return handler.
void ReturnCount(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Count: %d", RInt(result)); }

// The relation code comes first, then lParam as the item to start from.
void DecodeGetNextItem(DecodedMessage& message) {
    AddValueLineOrNumber(message, WInt(message), kNextItemFlags, L"Flag (unknown): %d");
    AddItemHandleLine(message, message.lParam);
}

// Uses the narrower kSelectFlags table, so a relation code that is valid for TVM_GETNEXTITEM but
// not listed there shows as unknown.
void DecodeSelectItem(DecodedMessage& message) {
    AddValueLineOrNumber(message, WInt(message), kSelectFlags, L"Flag (unknown): %d");
    AddItemHandleLine(message, message.lParam);
}

void ReturnSelectItem(DecodedMessage& message, LRESULT result) { message.AddTrueFalseLine(L"Selected", result != 0); }

// Shared by get and set, in both widths. Before the call it shows what the caller filled in, such
// as the handle and the mask of wanted fields.
void DecodeItemRecord(DecodedMessage& message) { AddTreeItemLines(message, message.lParam, WidthOf(message)); }

// Reads the same record again after the call. For a get, this shows the fields the control has
// filled in.
void ReturnItemRecord(DecodedMessage& message, LRESULT) { AddTreeItemLines(message, message.lParam, WidthOf(message)); }

// On the way in only the point is shown, because the flags and item in the record are outputs.
void DecodeHitTest(DecodedMessage& message) {
    TVHITTESTINFO hit;
    if (message.ReadParam(message.lParam, hit, L"TVHITTESTINFO"))
        message.AddFormattedLine(L"Point: %d, %d", hit.pt.x, hit.pt.y);
}

// After the call the point is shown again along with the hit flags. The item handle comes from the
// result, so the handle line appears even when the record cannot be read.
void ReturnHitTest(DecodedMessage& message, LRESULT result) {
    TVHITTESTINFO hit;
    if (message.ReadParam(message.lParam, hit, L"TVHITTESTINFO")) {
        message.AddFormattedLine(L"Point: %d, %d", hit.pt.x, hit.pt.y);
        AddValueLineOrNumber(message, hit.flags, kHitTestFlags, L"Flag (unknown): %d");
    }
    message.AddFormattedLine(L"Handle: 0x%08x", Low32(result));
}

// wParam carries the recursion choice and lParam the parent whose children are sorted.
void DecodeSortChildren(DecodedMessage& message) {
    message.AddTrueFalseLine(L"Recursive", message.wParam != 0);
    AddItemHandleLine(message, message.lParam);
}

// lParam points to a TVSORTCB. If it cannot be read, only the recursion line appears.
void DecodeSortChildrenCallback(DecodedMessage& message) {
    message.AddTrueFalseLine(L"Recursive", message.wParam != 0);
    TVSORTCB sort;
    if (!message.ReadParam(message.lParam, sort, L"TVSORTCB")) return;
    AddItemHandleLine(message, reinterpret_cast<ULONG_PTR>(sort.hParent));
    // The compare function is shown only as the low 32 bits of its address.
    message.AddFormattedLine(L"comparefunc: 0x%08x", Low32(reinterpret_cast<ULONG_PTR>(sort.lpfnCompare)));
    message.AddFormattedLine(L"lparam: 0x%08x", Low32(sort.lParam));
}

// The result is the setting in force before the call. The decode side uses the shared
// DecodeUnicodeFormat.
void ReturnSetUnicodeFormat(DecodedMessage& message, LRESULT result) {
    AddUnicodeFormatLine(message, L"Previous format", result != 0);
}

// The colour is the low 32 bits of lParam, cast to COLORREF.
void DecodeSetBackgroundColour(DecodedMessage& message) {
    AddRgbLine(message, L"Background color", static_cast<COLORREF>(message.lParam));
}

// The result is the colour in force before the call.
void ReturnSetBackgroundColour(DecodedMessage& message, LRESULT result) {
    AddRgbLine(message, L"Previous background color", static_cast<COLORREF>(result));
}

// The new time is taken as a signed int.
void DecodeSetScrollTime(DecodedMessage& message) { message.AddFormattedLine(L"New scroll time: %d", WInt(message)); }

// The result is the time in force before the call.
void ReturnSetScrollTime(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous scroll time: %d", RInt(result));
}

// clang-format off
const MessageEntry kTreeViewMessages[] = {
    {0x1100, kGroupTableRow, kFamilyTreeView, L"TVM_INSERTITEMA", nullptr, nullptr},
    {0x1132, kGroupTableRow, kFamilyTreeView, L"TVM_INSERTITEMW", nullptr, nullptr},
    {0x1101, kGroupTableRow, kFamilyTreeView, L"TVM_DELETEITEM", nullptr, nullptr},
    {0x1102, kGroupTableRow, kFamilyTreeView, L"TVM_EXPAND", nullptr, nullptr},
    {0x1104, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMRECT", nullptr, nullptr},
    {0x1105, kGroupTableRow, kFamilyTreeView, L"TVM_GETCOUNT", nullptr, nullptr},
    {0x1106, kGroupTableRow, kFamilyTreeView, L"TVM_GETINDENT", nullptr, nullptr},
    {0x1107, kGroupTableRow, kFamilyTreeView, L"TVM_SETINDENT", nullptr, nullptr},
    {0x1108, kGroupTableRow, kFamilyTreeView, L"TVM_GETIMAGELIST", nullptr, nullptr},
    {0x1109, kGroupTableRow, kFamilyTreeView, L"TVM_SETIMAGELIST", nullptr, nullptr},
    {0x110a, kGroupTableRow, kFamilyTreeView, L"TVM_GETNEXTITEM", nullptr, nullptr},
    {0x110b, kGroupTableRow, kFamilyTreeView, L"TVM_SELECTITEM", nullptr, nullptr},
    {0x110c, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMA", nullptr, nullptr},
    {0x113e, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMW", nullptr, nullptr},
    {0x110d, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMA", nullptr, nullptr},
    {0x113f, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMW", nullptr, nullptr},
    {0x110e, kGroupTableRow, kFamilyTreeView, L"TVM_EDITLABELA", nullptr, nullptr},
    {0x1141, kGroupTableRow, kFamilyTreeView, L"TVM_EDITLABELW", nullptr, nullptr},
    {0x110f, kGroupTableRow, kFamilyTreeView, L"TVM_GETEDITCONTROL", nullptr, nullptr},
    {0x1110, kGroupTableRow, kFamilyTreeView, L"TVM_GETVISIBLECOUNT", nullptr, nullptr},
    {0x1111, kGroupTableRow, kFamilyTreeView, L"TVM_HITTEST", nullptr, nullptr},
    {0x1112, kGroupTableRow, kFamilyTreeView, L"TVM_CREATEDRAGIMAGE", nullptr, nullptr},
    {0x1113, kGroupTableRow, kFamilyTreeView, L"TVM_SORTCHILDREN", nullptr, nullptr},
    {0x1114, kGroupTableRow, kFamilyTreeView, L"TVM_ENSUREVISIBLE", nullptr, nullptr},
    {0x1115, kGroupTableRow, kFamilyTreeView, L"TVM_SORTCHILDRENCB", nullptr, nullptr},
    {0x1116, kGroupTableRow, kFamilyTreeView, L"TVM_ENDEDITLABELNOW", nullptr, nullptr},
    {0x1117, kGroupTableRow, kFamilyTreeView, L"TVM_GETISEARCHSTRINGA", nullptr, nullptr},
    {0x1140, kGroupTableRow, kFamilyTreeView, L"TVM_GETISEARCHSTRINGW", nullptr, nullptr},
    {0x1118, kGroupTableRow, kFamilyTreeView, L"TVM_SETTOOLTIPS", nullptr, nullptr},
    {0x1119, kGroupTableRow, kFamilyTreeView, L"TVM_GETTOOLTIPS", nullptr, nullptr},
    {0x111a, kGroupTableRow, kFamilyTreeView, L"TVM_SETINSERTMARK", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyTreeView, L"TVM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyTreeView, L"TVM_GETUNICODEFORMAT", nullptr, nullptr},
    {0x111b, kGroupTableRow, kFamilyTreeView, L"TVM_SETITEMHEIGHT", nullptr, nullptr},
    {0x111c, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMHEIGHT", nullptr, nullptr},
    {0x111d, kGroupTableRow, kFamilyTreeView, L"TVM_SETBKCOLOR", nullptr, nullptr},
    {0x111e, kGroupTableRow, kFamilyTreeView, L"TVM_SETTEXTCOLOR", nullptr, nullptr},
    {0x111f, kGroupTableRow, kFamilyTreeView, L"TVM_GETBKCOLOR", nullptr, nullptr},
    {0x1120, kGroupTableRow, kFamilyTreeView, L"TVM_GETTEXTCOLOR", nullptr, nullptr},
    {0x1121, kGroupTableRow, kFamilyTreeView, L"TVM_SETSCROLLTIME", nullptr, nullptr},
    {0x1122, kGroupTableRow, kFamilyTreeView, L"TVM_GETSCROLLTIME", nullptr, nullptr},
    {0x1125, kGroupTableRow, kFamilyTreeView, L"TVM_SETINSERTMARKCOLOR", nullptr, nullptr},
    {0x1126, kGroupTableRow, kFamilyTreeView, L"TVM_GETINSERTMARKCOLOR", nullptr, nullptr},
    {0x1127, kGroupTableRow, kFamilyTreeView, L"TVM_GETITEMSTATE", nullptr, nullptr},
    {0x1128, kGroupTableRow, kFamilyTreeView, L"TVM_SETLINECOLOR", nullptr, nullptr},
    {0x1129, kGroupTableRow, kFamilyTreeView, L"TVM_GETLINECOLOR", nullptr, nullptr},
};
// clang-format on

// The messages this family explains; the others show the default lines.
const SpecialHandler kTreeViewHandlers[] = {
    {TVM_INSERTITEMA, DecodeInsertItem, nullptr},
    {TVM_INSERTITEMW, DecodeInsertItem, nullptr},
    {TVM_DELETEITEM, DecodeItemHandle, ReturnResult},
    {TVM_EXPAND, DecodeExpand, ReturnResult},
    {TVM_GETITEMRECT, DecodeGetItemRect, ReturnGetItemRect},
    {TVM_GETCOUNT, nullptr, ReturnCount},
    {TVM_GETNEXTITEM, DecodeGetNextItem, nullptr},
    {TVM_SELECTITEM, DecodeSelectItem, ReturnSelectItem},
    {TVM_GETITEMA, DecodeItemRecord, ReturnItemRecord},
    {TVM_GETITEMW, DecodeItemRecord, ReturnItemRecord},
    {TVM_SETITEMA, DecodeItemRecord, ReturnItemRecord},
    {TVM_SETITEMW, DecodeItemRecord, ReturnItemRecord},
    {TVM_GETVISIBLECOUNT, nullptr, ReturnCount},
    {TVM_HITTEST, DecodeHitTest, ReturnHitTest},
    {TVM_SORTCHILDREN, DecodeSortChildren, ReturnResult},
    {TVM_ENSUREVISIBLE, DecodeItemHandle, ReturnEnsureVisible},
    {TVM_SORTCHILDRENCB, DecodeSortChildrenCallback, ReturnResult},
    {TVM_SETUNICODEFORMAT, DecodeUnicodeFormat, ReturnSetUnicodeFormat},
    {TVM_SETBKCOLOR, DecodeSetBackgroundColour, ReturnSetBackgroundColour},
    {TVM_SETSCROLLTIME, DecodeSetScrollTime, ReturnSetScrollTime},
};
}  // namespace

// MakeHookedDecoder joins the name table to the handler list under the name "Tree view". A row
// with a null slot has nothing of its own to show for that direction; for example, TVM_GETCOUNT
// has only a return handler.
MessageTypeDecoder* CreateTreeViewDecoder() {
    return MakeHookedDecoder(kTreeViewMessages, L"Tree view", kTreeViewHandlers);
}
