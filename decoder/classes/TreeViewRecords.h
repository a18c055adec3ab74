// The records that tree view messages and notifications carry, line by line.
#pragma once
#include "RecordText.h"

// The TVITEM lines of a record already read: handle, mask, and the fields the mask names.
void AddTreeItemRecordLines(DecodedMessage& message, const TVITEMW& item, TextWidth width);
// The same for the record at address; one unreadable line when it cannot be read.
void AddTreeItemLines(DecodedMessage& message, ULONG_PTR address, TextWidth width);
// The TVINSERTSTRUCT at address: parent, insertion place, then its item.
void AddTreeInsertLines(DecodedMessage& message, ULONG_PTR address, TextWidth width);
