/*
 * Escapes text for XML one UTF-16 unit at a time: markup characters and carriage returns become
 * references, a high surrogate followed by a low one is copied as a pair, and lone surrogates and
 * forbidden characters become U+FFFD.
 */
#include "XmlEscape.h"

namespace {
const wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(wchar_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(wchar_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

bool AllowedInXml(wchar_t ch) {
    if (ch < 0x20) return ch == L'\t' || ch == L'\n' || ch == L'\r';
    return ch != 0xFFFE && ch != 0xFFFF;
}
}  // namespace

void AppendXmlEscaped(std::wstring& out, const wchar_t* text) {
    if (!text) return;
    for (const wchar_t* at = text; *at; ++at) {
        wchar_t ch = *at;
        switch (ch) {
        case L'&': out += L"&amp;"; continue;
        case L'<': out += L"&lt;"; continue;
        case L'>': out += L"&gt;"; continue;
        case L'"': out += L"&quot;"; continue;
        case L'\'': out += L"&apos;"; continue;
        case L'\r': out += L"&#13;"; continue;
        }
        // Reading at[1] stays in bounds: after a final high surrogate it is the terminating zero,
        // which is no low surrogate.
        if (IsHighSurrogate(ch) && IsLowSurrogate(at[1])) {
            out += ch;
            out += *++at;
        } else if (IsHighSurrogate(ch) || IsLowSurrogate(ch) || !AllowedInXml(ch)) {
            out += kReplacement;
        } else {
            out += ch;
        }
    }
}
