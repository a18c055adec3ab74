// Splits HTML text into text runs and tags. Never fails: markup it cannot read
// is passed on as text.
#pragma once
#include <string>
#include <vector>

struct HtmlAttribute {
    std::wstring name;   // lower case
    std::wstring value;  // entities decoded
};

enum class TokenKind { Text, StartTag, EndTag };

struct HtmlToken {
    TokenKind kind = TokenKind::Text;
    std::wstring name;  // tag name, lower case
    std::wstring text;  // text runs, entities decoded
    std::vector<HtmlAttribute> attributes;
};

class HtmlTokenizer {
public:
    HtmlTokenizer(const wchar_t* text, size_t length);
    // False at the end of the text.
    bool Next(HtmlToken& token);
    // Entities that could not be read, for the caller's log.
    int BadEntities() const { return badEntities_; }

private:
    bool ReadTag(HtmlToken& token);
    void ReadAttributes(HtmlToken& token);
    void SkipRawText(const std::wstring& tagName);
    size_t SkipPast(const wchar_t* terminator, size_t from) const;

    const wchar_t* text_;
    size_t length_;
    size_t position_ = 0;
    size_t lastTagEnd_;  // position of the last '>' in the text
    std::wstring pendingRawEnd_;
    int badEntities_ = 0;
};

// Replaces character references (&nbsp; &amp; &#65; &#x41; ...) by their
// characters; one that cannot be read is kept as written.
std::wstring DecodeEntities(const wchar_t* begin, const wchar_t* end, int* badCount = nullptr);
