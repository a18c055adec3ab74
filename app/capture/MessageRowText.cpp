#include "MessageRowText.h"

WString FormatMessageTime(const SYSTEMTIME& time) {
    return WString::Formatted(L"%02d:%02d:%02d.%04d", time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

WString FormatPreciseMessageTime(const MessageTime& time) {
    SYSTEMTIME split = time;
    return WString::Formatted(L"%02d:%02d:%02d.%03d%03d", split.wHour, split.wMinute, split.wSecond,
                              split.wMilliseconds, time.Microsecond());
}

const wchar_t* PostSendStatus(const MessageRecord& record) { return record.posted ? L"(P)" : L"(S)"; }

WString MessageRowText(const MessageRecord& record, const MessageColumns& columns) {
    WString text;
    if (columns.numbers) text += WString::Formatted(L"%u ", static_cast<unsigned>(record.number));
    if (columns.times) text += FormatPreciseMessageTime(record.time) + L" ";
    if (columns.status) text += WString(PostSendStatus(record)) + L" ";
    text += record.name;
    if (columns.oneLine) {
        for (const wchar_t* line : record.lines) text += WString(L"  ") + line;
    } else if (record.expanded) {
        for (const wchar_t* line : record.lines) text += WString(L"\r\n\t") + line;
    }
    return text;
}
