// The HDITEM record of header messages and notifications, line by line.
#pragma once
#include "RecordText.h"

// The mask line and, with HDI_FORMAT, the format line; the lines are the same
// for the A and the W record, whose text is not shown.
void AddHeaderItemLinesAt(DecodedMessage& message, ULONG_PTR address);
