/*
 * Writes records as XML or as tab-indented text. Each format has a per-record helper that appends
 * to one growing string, and the two formats share only the time formatting.
 */
#include "SavedMessagesText.h"
#include "MessageRowText.h"
#include "XmlEscape.h"

namespace {
void AppendEscapedElement(std::wstring& out, const wchar_t* start, const wchar_t* text, const wchar_t* end) {
    out += start;
    AppendXmlEscaped(out, text);
    out += end;
}

void AppendXmlRecord(std::wstring& out, const MessageRecord& record) {
    // Return values carry an attribute rather than a different element, so every record has the
    // same child elements.
    out += record.isReturn ? L"\t<message return-value=\"1\">\r\n" : L"\t<message>\r\n";
    AppendEscapedElement(out, L"\t\t<name>", record.name, L"</name>\r\n");
    out += record.posted ? L"\t\t<posted />\r\n" : L"\t\t<sent />\r\n";
    out += L"\t\t<time>";
    out += FormatMessageTime(record.time).c_str();
    out += L"</time>\r\n\t\t<parameters>\r\n";
    // Each decoded line is escaped on its own, through the same path as the name.
    for (const wchar_t* line : record.lines) AppendEscapedElement(out, L"\t\t\t<parameter>", line, L"</parameter>\r\n");
    out += L"\t\t</parameters>\r\n\t</message>\r\n";
}

void AppendTextRecord(std::wstring& out, const MessageRecord& record) {
    out += L"\t";
    out += record.name;
    // In text, a return value is marked after its name on the same line.
    out += record.isReturn ? L"\tReturn value\r\n" : L"\r\n";
    for (const wchar_t* line : record.lines) {
        out += L"\t\t";
        out += line;
        out += L"\r\n";
    }
    // Each record ends with its kind and time, then a blank line before the next record.
    out += record.posted ? L"\t\tMessage Posted\r\n" : L"\t\tMessage Sent\r\n";
    out += L"\t\tTime: ";
    out += FormatMessageTime(record.time).c_str();
    out += L"\r\n\r\n";
}
}  // namespace

std::wstring SavedMessagesXml(const GrowableArray<MessageRecord*>& records) {
    std::wstring out = L"<messages created-by=\"Vistrel\">\r\n";
    for (const MessageRecord* record : records) AppendXmlRecord(out, *record);
    // No line break follows the closing tag.
    out += L"</messages>";
    return out;
}

std::wstring SavedMessagesText(const GrowableArray<MessageRecord*>& records) {
    std::wstring out = L"Window messages created by Vistrel\r\n";
    for (const MessageRecord* record : records) AppendTextRecord(out, *record);
    return out;
}
