// Pure reading of markup: character references, tags and attribute values.
#include "AttributeValues.h"
#include "HtmlDocument.h"
#include <gtest/gtest.h>

namespace {
// Passes the string as a [begin, end) range, so the decoder needs no terminator.
std::wstring Decode(const std::wstring& text, int* bad = nullptr) {
    return DecodeEntities(text.c_str(), text.c_str() + text.size(), bad);
}
}  // namespace

// A reference beyond U+FFFF becomes a surrogate pair: U+1F600 gives D83D DE00. References to 0 or
// to numbers too large become U+FFFD and are not counted as bad. Unknown names, unreadable hex and
// "&amp" without its semicolon are kept as written and counted, 3 in all. A lone "&" is plain text
// and not counted.
TEST(MarkupReading, CharacterReferences) {
    struct Case {
        const wchar_t* text;
        const wchar_t* decoded;
        int bad;
    } cases[] = {
        {L"a&nbsp;b", L"a\xA0" L"b", 0},
        {L"&lt;&gt;&amp;&quot;", L"<>&\"", 0},
        {L"&#65;&#x42;&#X43;", L"ABC", 0},
        {L"&#x1F600;", L"\xD83D\xDE00", 0},
        {L"&#0; &#99999999;", L"\xFFFD \xFFFD", 0},
        {L"&bogus; &#xZZ; &amp", L"&bogus; &#xZZ; &amp", 3},
        {L"fish & chips", L"fish & chips", 0},
    };
    for (const Case& c : cases) {
        int bad = 0;
        EXPECT_EQ(c.decoded, Decode(c.text, &bad)) << c.text;
        EXPECT_EQ(c.bad, bad) << c.text;
    }
}

// Colours may omit the "#", have surrounding spaces, use three digits that are each doubled (F0C
// gives FF 00 CC) or a colour name. Percent lengths stop at 100. Text and negative lengths stay
// unset. Relative font sizes start from the current level and are clamped to 1 to 7, so "+9" from
// 3 gives 7. Unreadable sizes keep the current level.
TEST(MarkupReading, AttributeValues) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), ParseColour(L"#123456"));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), ParseColour(L" 123456 "));
    EXPECT_EQ(RGB(0xFF, 0x00, 0xCC), ParseColour(L"#F0C"));
    EXPECT_EQ(RGB(0, 128, 128), ParseColour(L"Teal"));
    for (const wchar_t* bad : {L"#GGHHII", L"#12345", L"", L"reddish"}) EXPECT_EQ(kNoColour, ParseColour(bad)) << bad;

    struct LengthCase {
        const wchar_t* text;
        bool set, percent;
        int value;
    } lengths[] = {{L"120", true, false, 120}, {L"50%", true, true, 50}, {L"250%", true, true, 100},
                   {L"abc", false, false, 0}, {L"-3", false, false, 0}};
    for (const LengthCase& c : lengths) {
        Length length = ParseLength(c.text);
        EXPECT_EQ(c.set, length.set) << c.text;
        EXPECT_EQ(c.percent, length.percent) << c.text;
        EXPECT_EQ(c.value, length.value) << c.text;
    }
    struct SizeCase {
        const wchar_t* text;
        int current, level;
    } sizes[] = {{L"+2", 3, 5}, {L"-1", 3, 2}, {L"5", 2, 5}, {L"+9", 3, 7}, {L"-9", 3, 1}, {L"big", 4, 4}};
    for (const SizeCase& c : sizes) EXPECT_EQ(c.level, ParseFontSize(c.text, c.current)) << c.text;
}

// "</b>" is the only end tag with nothing open to close, so exactly one stray end tag is counted.
// The second body tag adds no node, which is why the body's last child is the table.
TEST(MarkupReading, ForgivingElementTree) {
    // Paragraphs, list items and cells end where the next one starts; stray
    // end tags are ignored; attributes of every body tag reach the one body.
    std::wstring page = L"<body bgcolor=red><p>one<p>two</b><ul><li>a<li>b</ul>"
                        L"<table><tr><td>x<td>y<tr><td>z</table><body marginleft=4>";
    HtmlDocument document;
    document.Parse(page.c_str(), page.size());
    int body = document.Body();
    EXPECT_STREQ(L"red", document.Attribute(body, L"bgcolor"));
    EXPECT_STREQ(L"4", document.Attribute(body, L"marginleft"));
    std::vector<Tag> children;
    for (int child = document.Node(body).firstChild; child >= 0; child = document.Node(child).next)
        children.push_back(document.Node(child).tag);
    EXPECT_EQ((std::vector<Tag>{Tag::P, Tag::P, Tag::Ul, Tag::Table}), children);
    EXPECT_EQ(1, document.StrayEndTags());
    int table = document.Node(body).lastChild;
    int rows = 0, cells = 0;
    // Walks each row's cells through firstChild and next links, where -1 ends a list; the second
    // <tr> closes the first row, giving 2 rows with 2 and 1 cells.
    for (int row = document.Node(table).firstChild; row >= 0; row = document.Node(row).next, ++rows)
        for (int cell = document.Node(row).firstChild; cell >= 0; cell = document.Node(cell).next) cells += document.Node(cell).tag == Tag::Td;
    EXPECT_EQ(2, rows);
    EXPECT_EQ(3, cells);
}
