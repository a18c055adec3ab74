/*
 * Builds the web address that looks up a message name. The setting is trimmed, defaulted, and
 * completed to a template holding "%s" and a scheme. Then every "%s" gets the name,
 * percent-encoded from UTF-8.
 */
#include "LookupAddress.h"
#include <windows.h>
#include <string>

const wchar_t kDefaultLookupAddress[] = L"https://learn.microsoft.com/en-us/search/?terms=%s";

namespace {
const wchar_t kNamePlaceholder[] = L"%s";
const wchar_t kHostLookupPathAndQuery[] = L"/cgi-bin/lookup.asp?q=%s";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

std::wstring Trimmed(const wchar_t* text) {
    std::wstring trimmed = text ? text : L"";
    const wchar_t* kSpace = L" \t\r\n";
    size_t first = trimmed.find_first_not_of(kSpace);
    if (first == std::wstring::npos) return std::wstring();
    // The length runs from the first to the last non-space character inclusive; text of spaces
    // only gives an empty string.
    return trimmed.substr(first, trimmed.find_last_not_of(kSpace) - first + 1);
}

// The setting as a template with "%s" for the name: a bare host gets the
// look-up page's path and query.
std::wstring AddressTemplate(const wchar_t* setting) {
    std::wstring pattern = Trimmed(setting);
    if (pattern.empty()) pattern = kDefaultLookupAddress;
    if (pattern.find(kNamePlaceholder) == std::wstring::npos) {
        while (!pattern.empty() && pattern.back() == L'/') pattern.pop_back();
        pattern += kHostLookupPathAndQuery;
    }
    if (pattern.find(L"://") == std::wstring::npos) pattern = L"http://" + pattern;
    return pattern;
}
}  // namespace

WString EscapeQueryValue(const wchar_t* text) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // On a failed conversion bytes is 0 and the buffer is a single NUL, so the loop stops at once
    // and the result is empty.
    std::string utf8(bytes > 0 ? bytes : 1, '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], bytes, nullptr, nullptr);
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring escaped;
    for (char byte : utf8) {
        auto c = static_cast<unsigned char>(byte);
        if (c == 0) break;
        if (IsUnreserved(c)) {
            escaped += static_cast<wchar_t>(c);
        } else {
            escaped += L'%';
            // Every other byte becomes '%' and two upper-case hex digits: 'é' is UTF-8 C3 A9,
            // giving "%C3%A9", and a space gives "%20".
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return WString(escaped.c_str());
}

// The setting is the user's text, not a format: only "%s" is replaced, any
// other '%' stays as written.
WString MessageLookupAddress(const wchar_t* setting, const wchar_t* messageName) {
    std::wstring address = AddressTemplate(setting);
    std::wstring name = EscapeQueryValue(messageName ? messageName : L"").c_str();
    // The search resumes after the inserted name, so the name's own text is never rescanned:
    // "q=%s&r=%s" with the name "a b" gives "q=a%20b&r=a%20b".
    for (size_t at = address.find(kNamePlaceholder); at != std::wstring::npos;
         at = address.find(kNamePlaceholder, at + name.size()))
        address.replace(at, 2, name);
    return WString(address.c_str());
}
