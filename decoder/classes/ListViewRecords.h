// The records that list view messages and notifications carry, line by line.
// Each field is shown only when the record's mask says that it is valid.
#pragma once
#include "RecordText.h"

// Read only as far as the oldest record forms that callers still pass: a
// short record at the end of its memory is not taken for a bad pointer.
// False, with the unreadable line, when the record cannot be read.
bool ReadListItem(DecodedMessage& message, ULONG_PTR address, LVITEMW& item);
bool ReadListHitTest(DecodedMessage& message, ULONG_PTR address, LVHITTESTINFO& hit);

// The LVITEM at address: item, subitem, mask and the fields the mask names;
// with withText and LVIF_TEXT, its text too.
void AddListItemLines(DecodedMessage& message, ULONG_PTR address, TextWidth width, bool withText);
// The text line of an LVITEM that is already read.
void AddListItemTextLine(DecodedMessage& message, const LVITEMW& item, TextWidth width);
// "State Mask: ..." and "State: ...", both written even when empty.
void AddListStateLines(DecodedMessage& message, UINT stateMask, UINT state);
// The names of the item states set in state, joined with " | ".
WString ListStateText(UINT state);
// The LVCOLUMN at address.
void AddListColumnLines(DecodedMessage& message, ULONG_PTR address, TextWidth width);
// The LVFINDINFO at address.
void AddListFindLines(DecodedMessage& message, ULONG_PTR address, TextWidth width);
// The LVHITTESTINFO at address: its point and flags.
void AddListHitTestLines(DecodedMessage& message, ULONG_PTR address);
// The names of the extended list view styles set in value, or "none".
WString ListExtendedStyleText(ULONG_PTR value);
// The names of the LVITEM mask bits that are set.
WString ListItemMaskText(UINT mask);
