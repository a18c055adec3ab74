/*
 * Tests for XmlReader. LoadXmlText turns text into an XmlDocument, and entity references are
 * decoded through a shared name table that can be freed and rebuilt. The tests also check
 * white-space folding and length limits, and that malformed input still yields a partial tree with
 * a message in Problem(). A RecordingReader subclass checks the streaming callbacks that Parse
 * issues in document order.
 */
#include "XmlEntities.h"
#include "XmlFile.h"
#include "XmlReader.h"
#include <gtest/gtest.h>
#include <string>

namespace {
// Passes the length explicitly instead of relying on a terminating zero.
std::unique_ptr<XmlDocument> Load(const std::wstring& text) { return LoadXmlText(text.c_str(), text.size()); }

// A missing node or attribute yields the "<absent>" marker, so a test can tell an empty value
// apart from no attribute.
std::wstring Attribute(const XmlNode* node, const wchar_t* name) {
    const WString* value = node ? node->GetAttribute(name) : nullptr;
    return value ? value->c_str() : L"<absent>";
}
}  // namespace

TEST(XmlReader, ReadsElementsAttributesAndText) {
    auto document = Load(L"<a x=\"1\" y = \"two words\">hi</a>");
    ASSERT_TRUE(document);
    XmlNode* a = document->FindChild(L"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(L"1", Attribute(a, L"x"));
    // The attribute was written as "y"; reading it as "Y" shows attribute lookup ignores case.
    EXPECT_EQ(L"two words", Attribute(a, L"Y"));
    EXPECT_STREQ(L"hi", a->Text());
    EXPECT_EQ(0u, a->ChildCount());
    EXPECT_TRUE(document->Problem().IsEmpty()) << document->Problem().Ansi();
}

TEST(XmlReader, SelfClosingAndEmptyElementsAreTheSame) {
    for (const wchar_t* text : {L"<a/>", L"<a />", L"<a></a>", L"<a\r\n\t/>"}) {
        auto document = Load(text);
        ASSERT_TRUE(document);
        ASSERT_EQ(1u, document->ChildCount()) << text;
        XmlNode* a = document->ChildAt(0);
        EXPECT_STREQ(L"a", a->Name()) << text;
        EXPECT_EQ(0u, a->ChildCount()) << text;
        EXPECT_EQ(0u, a->Attributes().GetCount()) << text;
        EXPECT_TRUE(document->Problem().IsEmpty()) << text;
    }
}

TEST(XmlReader, DecodesReferencesInTextAndValues) {
    struct Case { const wchar_t* input; const wchar_t* text; const wchar_t* value; };
    // Each case gives the input, the expected element text and the expected value of attribute v.
    // Unknown names such as "&foo;" stay as written, decimal and hex numeric references decode,
    // and "&#0;" and "&#;" are kept literally.
    const Case cases[] = {
        {L"<a v=\"&lt;b&gt;\">&lt;b&gt;</a>", L"<b>", L"<b>"},
        {L"<a v=\"&foo;\">x &foo; y</a>", L"x &foo; y", L"&foo;"},
        {L"<a v=\"&#65;&#x42;\">&#65;&#x42;</a>", L"AB", L"AB"},
        {L"<a v=\"&Agrave;&agrave;\">&Ccedil;&ccedil;</a>", L"\xC7\xE7", L"\xC0\xE0"},
        {L"<a v=\"&quot;&amp;&apos;\">&nbsp;&yuml;&iexcl;</a>", L"\xA0\xFF\xA1", L"\"&'"},
        {L"<a v=\"&#0;&#;\">&#0;</a>", L"&#0;", L"&#0;&#;"},  // a zero character would cut the text
        {L"<a v=\"1\">a &amp; b</a>", L"a & b", L"1"},
        {L"<a>x&tab;&tab;y</a>", L"x\t\ty", nullptr},  // characters from references are never folded
    };
    for (const Case& c : cases) {
        auto document = Load(c.input);
        ASSERT_TRUE(document) << c.input;
        XmlNode* a = document->FindChild(L"a");
        ASSERT_NE(nullptr, a) << c.input;
        // A "&lt;" decoded into "<" must stay text and never open a new element.
        EXPECT_EQ(1u, document->ChildCount()) << c.input;  // no tag opened by a decoded "<"
        EXPECT_STREQ(c.text, a->Text()) << c.input;
        if (c.value) {
            EXPECT_EQ(c.value, Attribute(a, L"v")) << c.input;
        }
    }
}

TEST(XmlReader, EntityTableHasTheHundredAndTwoNames) {
    struct Case { const wchar_t* name; wchar_t value; };
    const Case cases[] = {{L"nbsp", 160}, {L"quot", 34}, {L"amp", 38}, {L"lt", 60},     {L"gt", 62},
                          {L"apos", 39},  {L"tab", 9},   {L"iexcl", 161}, {L"iquest", 191}, {L"Agrave", 192},
                          {L"times", 215}, {L"szlig", 223}, {L"agrave", 224}, {L"divide", 247}, {L"yuml", 255}};
    // Freeing first lets the test see that constructing an XmlReader builds the table.
    FreeXmlEntityTable();
    EXPECT_FALSE(XmlEntityTableBuilt());
    XmlReader reader;  // builds the table when absent
    EXPECT_TRUE(XmlEntityTableBuilt());
    for (const Case& c : cases) {
        wchar_t value = 0;
        EXPECT_TRUE(LookupXmlEntity(c.name, int(wcslen(c.name)), value)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }
    wchar_t value = 0;
    EXPECT_FALSE(LookupXmlEntity(L"AGRAVE", 6, value));  // names are exact
    // Lookup compares the whole length given, so a longer or shorter string than a known name
    // fails.
    EXPECT_FALSE(LookupXmlEntity(L"ampx", 4, value));
    EXPECT_FALSE(LookupXmlEntity(L"am", 2, value));
    FreeXmlEntityTable();
    // LookupXmlEntity rebuilds the freed table by itself.
    EXPECT_TRUE(LookupXmlEntity(L"eth", 3, value));  // rebuilt on use after being freed
    EXPECT_EQ(240, value);
}

TEST(XmlReader, FoldsWhiteSpaceAndSplitsTags) {
    // Single quotes are not quote characters, so b keeps them. d has no "=" and gets an empty
    // value, and e takes the unquoted f. Inside quotes and in text, a run of spaces folds to one.
    // The text expectation shows "\r\n\r\n " collapsing to a single "\r".
    auto document = Load(L"<a  b = 'x'\tc=\"p   q\"  d e=f  >one   two\r\n\r\n three</a>");
    ASSERT_TRUE(document);
    XmlNode* a = document->FindChild(L"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(L"'x'", Attribute(a, L"b"));  // only double quotes quote
    EXPECT_EQ(L"p q", Attribute(a, L"c"));
    EXPECT_EQ(L"", Attribute(a, L"d"));
    EXPECT_EQ(L"f", Attribute(a, L"e"));
    EXPECT_STREQ(L"one two\rthree", a->Text());
}

TEST(XmlReader, LongAttributesAreCutAndReadOn) {
    std::wstring value(300, L'v');
    // The value has 300 characters. Name "n" plus 255 characters fill the 256-character limit, and
    // the remaining 45 are read on as a second attribute.
    auto document = Load(L"<a n=\"" + value + L"\"/>");
    ASSERT_TRUE(document);
    XmlNode* a = document->FindChild(L"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(std::wstring(255, L'v'), Attribute(a, L"n"));  // name and value share 256 characters
    EXPECT_EQ(2u, a->Attributes().GetCount());              // the rest became another attribute
    std::wstring longName(300, L'e');
    document = Load(L"<" + longName + L"/>");
    ASSERT_TRUE(document);
    // An over-long element name is cut to 255 characters.
    EXPECT_EQ(255, document->ChildAt(0)->Name().GetLength());
}

TEST(XmlReader, MalformedTextStillBuildsATreeAndNamesTheProblem) {
    struct Case { const wchar_t* input; const char* problem; const wchar_t* path; };
    // Each case gives malformed input, a fragment the Problem() text must contain, and a path that
    // must still exist. "<?xml" and "<!--" are read as elements named "?xml" and "!--" that never
    // close, so later elements nest under them.
    const Case cases[] = {
        {L"<a><b></a>", "does not match", L"a|b"},
        {L"<a><b></b>", "<a> is not closed", L"a|b"},
        {L"</x><a/>", "outside any element", L"a"},
        {L"<a>Tom & Jerry</a>", "unknown character reference", L"a"},
        {L"<a v=\"&bogus;\"/>", "unknown character reference in an attribute", L"a"},
        {L"<a><b x=\"1", "cut off", L"a|b"},
        {L"<a <b>", "not closed before", L"a"},
        {L"just text", "no element", L""},
        {L"<?xml version=\"1.0\"?><r/>", "<?xml> is not closed", L"?xml|r"},
        {L"<!-- note --><r/>", "<!--> is not closed", L"!--|r"},
    };
    for (const Case& c : cases) {
        auto document = Load(c.input);
        ASSERT_TRUE(document) << c.input;
        EXPECT_NE(std::string::npos, std::string(document->Problem().Ansi()).find(c.problem))
            << c.input << " -> " << document->Problem().Ansi();
        EXPECT_NE(nullptr, document->FindPath(c.path)) << c.input;
    }
    // A declaration opens an element that is never closed: paths from the document fail.
    auto declared = Load(L"<?xml version=\"1.0\"?><styles><x/></styles>");
    EXPECT_EQ(nullptr, declared->FindPath(L"styles|x"));
}

namespace {
// Records the calls of the streaming interface.
class RecordingReader : public XmlReader {
public:
    // Each callback appends a token to log so a single string comparison checks both the calls and
    // their order.
    void OnText(const WString& text) override { log += L"text(" + std::wstring(text.c_str()) + L")"; }
    // Attributes are logged as name=value, and a self-closing tag is marked by "/" before the
    // closing parenthesis.
    void OnStartElement(const WString& name, const XmlAttributeList& attributes, bool selfClosing) override {
        log += L"start(" + std::wstring(name.c_str());
        for (const XmlAttribute& attribute : attributes)
            log += L" " + std::wstring(attribute.name.c_str()) + L"=" + attribute.value.c_str();
        log += selfClosing ? L"/)" : L")";
    }
    void OnEndElement(const WString& name) override { log += L"end(" + std::wstring(name.c_str()) + L")"; }
    std::wstring log;
};
}  // namespace

TEST(XmlReader, StreamsCallsInDocumentOrder) {
    RecordingReader reader;
    // Streaming passes both "k" and "K" even though tree lookup ignores case. The self-closed b
    // gets no end call, and the space in "</a >" is accepted.
    std::wstring text = L"x<a k=\"1\" K=\"2\">y<b/></a >z";
    ASSERT_TRUE(reader.Parse(text.c_str(), text.size()));
    EXPECT_EQ(L"text(x)start(a k=1 K=2)text(y)start(b/)end(a)text(z)", reader.log);
}
