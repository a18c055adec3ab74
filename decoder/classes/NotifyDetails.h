// The records behind WM_NOTIFY: after the header lines, the notification
// record of a list view, tree view or header is shown field by field.
#pragma once
#include "DecodedMessage.h"

// Adds the lines of the record at message.lParam for a notification `code`
// from a control of class `className`; nothing for other classes or codes.
void AddNotifyDetailLines(DecodedMessage& message, const wchar_t* className, UINT code);

// The members, one per control class (the record is at message.lParam).
void AddListViewNotifyLines(DecodedMessage& message, UINT code);
void AddTreeViewNotifyLines(DecodedMessage& message, UINT code);
void AddHeaderNotifyLines(DecodedMessage& message, UINT code);
