/*
 * Splits HTML text into text runs and start and end tags with lower-cased names and attributes,
 * decoding character references in text and attribute values. Next drives it: it skips comments,
 * declarations and processing instructions, and reads a tag only where '<' is followed by a letter
 * (or '/' and a letter) and lies before the last '>'. Anything else is text. After a script or
 * style start tag, the next call first skips the body up to its end tag. Unreadable references in
 * text are counted in badEntities_.
 */
#include "Tokenizer.h"
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace {
struct NamedEntity {
    const wchar_t* name;
    wchar_t character;
};

// Names are compared exactly, so case matters: auml and Auml differ.
const NamedEntity kEntities[] = {
    {L"nbsp", 0xA0}, {L"amp", L'&'},   {L"lt", L'<'},      {L"gt", L'>'},     {L"quot", L'"'},
    {L"apos", L'\''}, {L"copy", 0xA9}, {L"reg", 0xAE},     {L"trade", 0x2122}, {L"middot", 0xB7},
    {L"bull", 0x2022}, {L"hellip", 0x2026}, {L"mdash", 0x2014}, {L"ndash", 0x2013}, {L"laquo", 0xAB},
    {L"raquo", 0xBB}, {L"deg", 0xB0},  {L"times", 0xD7},   {L"euro", 0x20AC}, {L"auml", 0xE4},
    {L"ouml", 0xF6},  {L"uuml", 0xFC}, {L"Auml", 0xC4},    {L"Ouml", 0xD6},   {L"Uuml", 0xDC},
    {L"szlig", 0xDF}, {L"eacute", 0xE9}, {L"egrave", 0xE8}, {L"larr", 0x2190}, {L"rarr", 0x2192},
};

bool IsNameChar(wchar_t c) { return c && c != L'>' && c != L'/' && c != L'=' && !iswspace(c); }

void AppendCodePoint(std::wstring& out, unsigned long code) {
    // 0, surrogates and values past 0x10FFFF become U+FFFD. Above 0xFFFF a surrogate pair is
    // written; for example, 0x1F600 gives 0xD83D 0xDE00.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x10000) {
        out += static_cast<wchar_t>(code);
    } else {
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
}

// Reads one reference after '&'; returns the characters used, 0 when unreadable.
size_t ReadReference(const wchar_t* p, const wchar_t* end, std::wstring& out) {
    const wchar_t* semicolon = p;
    while (semicolon < end && semicolon - p < 12 && *semicolon != L';') ++semicolon;
    if (semicolon >= end || *semicolon != L';' || semicolon == p) return 0;
    std::wstring name(p, semicolon);
    if (name[0] == L'#') {
        bool hex = name.size() > 1 && (name[1] == L'x' || name[1] == L'X');
        size_t first = hex ? 2 : 1;
        // "&#;" and "&#x;" have no digits and are unreadable.
        if (first >= name.size()) return 0;
        unsigned long code = 0;
        for (size_t i = first; i < name.size(); ++i) {
            wchar_t c = name[i];
            int digit = iswdigit(c) ? c - L'0' : (hex && iswxdigit(c)) ? (towlower(c) - L'a' + 10) : -1;
            if (digit < 0) return 0;
            code = code * (hex ? 16 : 10) + digit;
            if (code > 0x10FFFF) code = 0x110000;  // stays out of range without overflowing
        }
        AppendCodePoint(out, code);
        return name.size() + 1;
    }
    for (const NamedEntity& entity : kEntities) {
        if (name == entity.name) {
            out += entity.character;
            return name.size() + 1;
        }
    }
    return 0;
}
}  // namespace

std::wstring DecodeEntities(const wchar_t* begin, const wchar_t* end, int* badCount) {
    std::wstring out;
    out.reserve(end - begin);
    // An unreadable '&' is copied as written. It is counted only when a non-space follows, so
    // neither "a & b" nor a trailing '&' is counted.
    for (const wchar_t* p = begin; p < end;) {
        if (*p != L'&') {
            out += *p++;
            continue;
        }
        size_t used = ReadReference(p + 1, end, out);
        if (used) {
            p += used + 1;
        } else {
            if (badCount && p + 1 < end && !iswspace(p[1])) ++*badCount;
            out += *p++;
        }
    }
    return out;
}

HtmlTokenizer::HtmlTokenizer(const wchar_t* text, size_t length) : text_(text), length_(length) {
    // lastTagEnd_ becomes the index of the last '>', and a '<' at or after it never starts a tag.
    // In "a<b>c<d" the '<' at index 5 starts text.
    lastTagEnd_ = length;
    while (lastTagEnd_ > 0 && text_[lastTagEnd_ - 1] != L'>') --lastTagEnd_;
    lastTagEnd_ = lastTagEnd_ ? lastTagEnd_ - 1 : length_;  // no '>' at all: nothing is a tag
}

size_t HtmlTokenizer::SkipPast(const wchar_t* terminator, size_t from) const {
    std::wstring_view rest(text_ + from, length_ - from);
    size_t found = rest.find(terminator);
    // A missing terminator runs to the end, so an unclosed comment hides the rest of the text.
    return found == std::wstring_view::npos ? length_ : from + found + wcslen(terminator);
}

bool HtmlTokenizer::Next(HtmlToken& token) {
    token = HtmlToken();
    if (!pendingRawEnd_.empty()) SkipRawText(pendingRawEnd_);
    while (position_ < length_) {
        const wchar_t* p = text_ + position_;
        if (*p == L'<' && position_ < lastTagEnd_) {
            if (wcsncmp(p, L"<!--", 4) == 0) {
                position_ = SkipPast(L"-->", position_ + 4);
                continue;
            }
            if (p[1] == L'!' || p[1] == L'?') {
                position_ = SkipPast(L">", position_ + 2);
                continue;
            }
            bool end = p[1] == L'/';
            if (iswalpha(p[end ? 2 : 1]) && ReadTag(token)) return true;
        }
        // A text run up to the next possible tag.
        size_t start = position_++;
        while (position_ < length_ && text_[position_] != L'<') ++position_;
        token.kind = TokenKind::Text;
        token.text = DecodeEntities(text_ + start, text_ + position_, &badEntities_);
        return true;
    }
    return false;
}

bool HtmlTokenizer::ReadTag(HtmlToken& token) {
    size_t p = position_ + 1;
    token.kind = TokenKind::StartTag;
    if (text_[p] == L'/') {
        token.kind = TokenKind::EndTag;
        ++p;
    }
    size_t nameStart = p;
    while (p < length_ && IsNameChar(text_[p])) ++p;
    token.name.assign(text_ + nameStart, p - nameStart);
    for (wchar_t& c : token.name) c = towlower(c);
    position_ = p;
    ReadAttributes(token);
    if (token.kind == TokenKind::StartTag && (token.name == L"script" || token.name == L"style"))
        pendingRawEnd_ = L"</" + token.name;
    if (token.kind == TokenKind::EndTag) token.attributes.clear();
    return true;
}

void HtmlTokenizer::ReadAttributes(HtmlToken& token) {
    // p aliases position_, so reading attributes advances the tokenizer. The loop ends after
    // consuming '>' or at the end of the text; '/' is skipped like a space so "<br/>" ends
    // cleanly.
    size_t& p = position_;
    while (p < length_) {
        while (p < length_ && (iswspace(text_[p]) || text_[p] == L'/')) ++p;
        if (p >= length_) return;
        if (text_[p] == L'>') {
            ++p;
            return;
        }
        size_t nameStart = p;
        while (p < length_ && IsNameChar(text_[p])) ++p;
        if (p == nameStart) ++p;  // a stray '=': step over it
        HtmlAttribute attribute;
        attribute.name.assign(text_ + nameStart, p - nameStart);
        for (wchar_t& c : attribute.name) c = towlower(c);
        while (p < length_ && iswspace(text_[p])) ++p;
        if (p < length_ && text_[p] == L'=') {
            ++p;
            while (p < length_ && iswspace(text_[p])) ++p;
            size_t valueStart = p, valueEnd;
            if (p < length_ && (text_[p] == L'"' || text_[p] == L'\'')) {
                wchar_t quote = text_[p++];
                valueStart = p;
                std::wstring_view rest(text_ + p, length_ - p);
                size_t closing = rest.find(quote), tagEnd = rest.find(L'>');
                // An unclosed quote ends at the tag's end instead of eating the page.
                if (closing == std::wstring_view::npos) closing = tagEnd == std::wstring_view::npos ? rest.size() : tagEnd;
                valueEnd = p + closing;
                p = valueEnd < length_ && text_[valueEnd] == quote ? valueEnd + 1 : valueEnd;
            } else {
                while (p < length_ && !iswspace(text_[p]) && text_[p] != L'>') ++p;
                valueEnd = p;
            }
            // No counter is passed, so bad references in attribute values go uncounted. An
            // attribute without '=' keeps an empty value.
            attribute.value = DecodeEntities(text_ + valueStart, text_ + valueEnd);
        }
        // At most 64 attributes are kept, in order and with duplicates; nameless ones are dropped.
        if (!attribute.name.empty() && token.attributes.size() < 64) token.attributes.push_back(std::move(attribute));
    }
}

void HtmlTokenizer::SkipRawText(const std::wstring& endTag) {
    // Script and style bodies are not shown; their end tag is searched without regard to case.
    size_t p = position_;
    while (p < length_) {
        if (text_[p] == L'<' && _wcsnicmp(text_ + p, endTag.c_str(), endTag.size()) == 0) break;
        ++p;
    }
    // With no end tag the rest of the text is skipped; otherwise position_ stays on the end tag's
    // '<'.
    position_ = p;
    pendingRawEnd_.clear();
}
