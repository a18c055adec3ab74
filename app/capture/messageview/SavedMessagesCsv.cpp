/*
 * Builds CSV text. CsvFieldsOf turns a record into ten strings in the order of kHeader, and
 * CsvLine quotes and joins them. SavedMessagesCsv puts a byte-order mark and the header line
 * before one line per record.
 */
#include "SavedMessagesCsv.h"
#include <cwchar>

namespace {
const std::vector<std::wstring> kHeader = {L"Sequence", L"Time",   L"Window", L"Message", L"Name",
                                           L"Type",     L"wParam", L"lParam", L"Result",  L"Decoded"};

// Only a comma, a quote or a line break forces quotes, and then the whole field is wrapped.
bool NeedsQuotes(const std::wstring& field) { return field.find_first_of(L",\"\r\n") != std::wstring::npos; }

// Pointer-sized values as the bits they carry: a negative lParam reads as
// the machine word it is.
std::wstring Hex(ULONG_PTR value, int digits) {
    wchar_t text[24];
    // At least `digits` hex digits, zero-padded; wider values keep all their digits. Example: 0x1A
    // with 4 digits gives "0x001A".
    std::swprintf(text, 24, L"0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::wstring IsoTime(const MessageTime& stored) {
    SYSTEMTIME time = stored;
    wchar_t text[40];
    // The milliseconds are followed by three more digits taken from Microsecond().
    std::swprintf(text, 40, L"%04d-%02d-%02dT%02d:%02d:%02d.%03d%03dZ", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond, time.wMilliseconds, stored.Microsecond());
    return text;
}

const wchar_t* KindOf(const MessageRecord& record) {
    if (record.isReturn) return L"return";
    return record.posted ? L"posted" : L"sent";
}
}  // namespace

std::wstring CsvLine(const std::vector<std::wstring>& fields) {
    std::wstring line;
    for (size_t index = 0; index < fields.size(); ++index) {
        if (index) line += L',';
        const std::wstring& field = fields[index];
        if (!NeedsQuotes(field)) {
            line += field;
            continue;
        }
        line += L'"';
        for (wchar_t ch : field) {
            // A quote is doubled inside a quoted field. Example: a"b becomes "a""b".
            if (ch == L'"') line += L'"';
            line += ch;
        }
        line += L'"';
    }
    return line + L"\r\n";
}

std::vector<std::wstring> CsvFieldsOf(const MessageRecord& record) {
    std::wstring decoded;
    bool first = true;
    // Decoded lines share one field joined by " | ", so a record stays on one CSV row; a line
    // break inside a line is kept inside the quoted field.
    for (const wchar_t* line : record.lines) {
        if (!first) decoded += L" | ";
        decoded += line;
        first = false;
    }
    // A null name would end up in a std::wstring here.
    return {std::to_wstring(record.number),
            IsoTime(record.time),
            Hex(reinterpret_cast<ULONG_PTR>(record.window), 8),
            Hex(record.message, 4),
            record.name,
            KindOf(record),
            Hex(record.wParam, 8),
            Hex(static_cast<ULONG_PTR>(record.lParam), 8),
            record.isReturn ? Hex(static_cast<ULONG_PTR>(record.result), 8) : std::wstring(),
            decoded};
}

std::wstring SavedMessagesCsv(const GrowableArray<MessageRecord*>& records) {
    std::wstring out = L"\xFEFF" + CsvLine(kHeader);
    for (const MessageRecord* record : records) out += CsvLine(CsvFieldsOf(*record));
    return out;
}
