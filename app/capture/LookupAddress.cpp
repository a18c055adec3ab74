/*
 * Builds the lookup address for a message name by appending its percent-encoded value to a fixed
 * host and query path.
 */
#include "LookupAddress.h"
#include <windows.h>
#include <string>

namespace {
const wchar_t kLookupHost[] = L"http://www.corvane.com";
const wchar_t kLookupPathAndQuery[] = L"/cgi-bin/lookup.asp?q=%s";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}
}  // namespace

// Percent-encoding of the UTF-8 bytes, as browsers expect in a query value.
WString EscapeQueryValue(const wchar_t* text) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The converted length counts the terminating zero; a failed conversion leaves a one-byte
    // buffer holding only that zero, so the result is empty.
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
            // Every other byte becomes %XX in uppercase hex: a space (0x20) gives %20, and 'é'
            // (UTF-8 bytes C3 A9) gives %C3%A9.
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return WString(escaped.c_str());
}

WString MessageLookupAddress(const wchar_t* messageName) {
    return WString(kLookupHost) + WString::Formatted(kLookupPathAndQuery, EscapeQueryValue(messageName).c_str());
}
