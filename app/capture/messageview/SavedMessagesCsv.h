// Saved messages as comma-separated values for spreadsheets and scripts: a
// header line, then one line per record, every field readable back exactly.
#pragma once
#include <string>
#include <vector>
#include "GrowableArray.h"
#include "MessageRecord.h"

// One line of fields, ended by CR LF. A field holding a comma, a quote or a
// line break is put in quotes, its quotes doubled; others stay as they are.
std::wstring CsvLine(const std::vector<std::wstring>& fields);

// The fields of one record, in header order: sequence, UTC time with
// microseconds (the milliseconds kept, then "000"), window, message number,
// name, "sent", "posted" or "return", wParam, lParam, result (for return
// values only), decoded lines joined by " | ".
std::vector<std::wstring> CsvFieldsOf(const MessageRecord& record);

// A byte-order mark (so spreadsheets take the UTF-8 file as UTF-8), the
// header line, then every record in document order.
std::wstring SavedMessagesCsv(const GrowableArray<MessageRecord*>& records);
