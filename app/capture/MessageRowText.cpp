/*
 * Formats a captured record as one row of text, adding each optional column in the list's order
 * before the name and then the parameter lines.
 */
#include "MessageRowText.h"

WString FormatMessageTime(const SYSTEMTIME& time) {
    return WString::Formatted(L"%02d:%02d:%02d.%04d", time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

WString FormatPreciseMessageTime(const MessageTime& time) {
    SYSTEMTIME split = time;
    return WString::Formatted(L"%02d:%02d:%02d.%03d%03d", split.wHour, split.wMinute, split.wSecond,
                              split.wMilliseconds, time.Microsecond());
}

WString RowTimeText(const MessageRecord& record, const MessageRecord* above, const MessageColumns& columns) {
    if (!columns.sincePrevious || !above) return FormatPreciseMessageTime(record.time);
    // Both times go through microseconds since 1601, so a step across a second, minute or day
    // boundary comes out right.
    long long step = record.time.MicrosecondsSince1601() - above->time.MicrosecondsSince1601();
    // Records of several hooked programs may arrive a little out of time order.
    wchar_t sign = step < 0 ? L'-' : L'+';
    // The magnitude is split into whole seconds and six-digit microseconds: a step of -1000250
    // shows as -1.000250.
    unsigned long long size = static_cast<unsigned long long>(step < 0 ? -step : step);
    return WString::Formatted(L"%c%llu.%06llu", sign, size / 1000000, size % 1000000);
}

const wchar_t* PostSendStatus(const MessageRecord& record) { return record.posted ? L"(P)" : L"(S)"; }

WString MessageRowText(const MessageRecord& record, const MessageColumns& columns, const MessageRecord* above) {
    WString text;
    if (columns.numbers) text += WString::Formatted(L"%u ", static_cast<unsigned>(record.number));
    if (columns.times) text += RowTimeText(record, above, columns) + L" ";
    if (columns.status) text += WString(PostSendStatus(record)) + L" ";
    text += record.name;
    // One-line mode wins over expansion: the lines sit beside the name, two spaces apart, whatever
    // the row's expanded flag.
    if (columns.oneLine) {
        for (const wchar_t* line : record.lines) text += WString(L"  ") + line;
    } else if (record.expanded) {
        for (const wchar_t* line : record.lines) text += WString(L"\r\n\t") + line;
    }
    return text;
}
