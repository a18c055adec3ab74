// How a message row reads as text: the columns the list shows, in the same
// order and formats, for the clipboard and for anyone asking the view.
#pragma once
#include <windows.h>
#include "MessageRecord.h"
#include "WString.h"

// Which optional columns and which line layout a message list shows.
struct MessageColumns {
    bool numbers = false;
    bool oneLine = false;
    bool times = false;
    bool sincePrevious = false;  // times as the step from the row above
    bool status = true;
};

// "%02d:%02d:%02d.%04d": hours, minutes, seconds and milliseconds as stored (UTC).
// The saved text's form, for readers that know milliseconds.
WString FormatMessageTime(const SYSTEMTIME& time);
// "%02d:%02d:%02d.%03d%03d": the same to the microsecond, as the list shows it.
WString FormatPreciseMessageTime(const MessageTime& time);
// The time column of a row: its time, or with sincePrevious the step from
// the row above ("+1.000250" seconds; the first row keeps its time).
WString RowTimeText(const MessageRecord& record, const MessageRecord* above, const MessageColumns& columns);
const wchar_t* PostSendStatus(const MessageRecord& record);
// The first line of the row, then its parameter lines: beside the name in
// one-line mode, or below it (indented by a tab) when the row is expanded.
WString MessageRowText(const MessageRecord& record, const MessageColumns& columns,
                       const MessageRecord* above = nullptr);
