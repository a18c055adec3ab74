/*
 * Checks the XML reader and writer. Trees built in code must survive repeated save and load rounds
 * unchanged, and the writer must keep its exact layout. Files are read in UTF-8, ANSI and UTF-16.
 * Bad input must either fail or load with a problem that is both logged and stored on the
 * document, in bounded time. LoadXmlFile returns null on failure; SaveXmlFile and WriteXml take a
 * whole document.
 */
#include "LogCapture.h"
#include "TestSupport.h"
#include "XmlFile.h"
#include <gtest/gtest.h>
#include <chrono>

using namespace testsupport;

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder(L"xmlfile"); }
    void TearDown() override { DeleteFolderTree(folder_); }
    std::wstring Path(const wchar_t* name) { return JoinPath(folder_, name); }
    std::wstring folder_;
};

namespace {
// Names, attributes (in order), trimmed texts and children, as one string.
std::wstring Describe(const XmlNode& node) {
    // Attributes are listed in stored order and children recursively, so two trees give the same
    // string only when names, order, values and texts agree.
    std::wstring out = L"<" + std::wstring(node.Name().c_str());
    for (size_t i = 0; i < node.Attributes().GetCount(); ++i)
        out += L" " + std::wstring(node.Attributes().NameAt(i).c_str()) + L"=[" +
               node.Attributes().ValueAt(i).c_str() + L"]";
    out += L">[" + std::wstring(node.Text().c_str()) + L"]";
    for (size_t i = 0; i < node.ChildCount(); ++i) out += Describe(*node.ChildAt(i));
    return out + L"</>";
}

std::string LineWith(const std::string& text, const std::string& needle) {
    size_t at = text.find(needle);
    if (at == std::string::npos) return "";
    size_t start = text.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    // Cuts the log to the one line holding needle; with no newline after it, substr takes the rest
    // of the text.
    return text.substr(start, text.find('\n', at) - start);
}

// A settings-like tree with the characters that have to survive a file.
std::unique_ptr<XmlDocument> SampleTree() {
    auto document = std::make_unique<XmlDocument>();
    // Path parts are separated by '|', and nodes missing on the way are created.
    XmlNode* watches = document->FindOrCreatePath(L"settings|window_watches");
    XmlNode* watch = watches->AddChild(L"watch");
    // These values mix characters beyond the basic plane, markup characters and quotes, and inner
    // runs of spaces, tabs and CRLF, all of which must come back exactly.
    watch->SetAttribute(L"class", L"Fen\xEAtre\x4E2D\x6587\xD83D\xDE00");
    watch->SetAttribute(L"path", L"C:\\Programme\\Gr\xFC\xDF & <Co> \"quoted\"");
    watch->SetAttribute(L"spaced", L"a  b\tc\r\nd");
    watch->SetText(L"line one\r\n  line two & <three>");
    // An element with no attributes, text or children must survive too.
    document->FindOrCreatePath(L"settings|empty");
    document->FindPath(L"settings")->SetAttributeInt(L"ShowMessageTimes", 1);
    return document;
}
}  // namespace

TEST_F(XmlFileTest, SavedFilesReadBackUnchangedOverRepeatedRounds) {
    auto original = SampleTree();
    std::wstring path = Path(L"Vistrel.xml");
    ASSERT_TRUE(SaveXmlFile(*original, path.c_str()));
    std::string firstBytes = ReadFileBytes(path);
    EXPECT_NE(std::string::npos, firstBytes.find(Narrow(L"Fen\xEAtre\x4E2D\x6587\xD83D\xDE00")));  // UTF-8, whole
    // 0xEF is the first byte of a UTF-8 byte-order mark.
    EXPECT_NE(0xEF, static_cast<unsigned char>(firstBytes[0]));                                    // no byte-order mark

    std::unique_ptr<XmlDocument> current = std::move(original);
    for (int round = 0; round < 5; ++round) {
        auto loaded = LoadXmlFile(path.c_str());
        ASSERT_TRUE(loaded) << round;
        EXPECT_TRUE(loaded->Problem().IsEmpty()) << loaded->Problem().Ansi();
        XmlNode* watch = loaded->FindPath(L"settings|window_watches|watch");
        ASSERT_NE(nullptr, watch);
        // Attribute lookup ignores case, so CLASS finds class.
        EXPECT_STREQ(L"Fen\xEAtre\x4E2D\x6587\xD83D\xDE00", *watch->GetAttribute(L"CLASS"));
        EXPECT_STREQ(L"C:\\Programme\\Gr\xFC\xDF & <Co> \"quoted\"", *watch->GetAttribute(L"path"));
        EXPECT_STREQ(L"a  b\tc\r\nd", *watch->GetAttribute(L"spaced"));
        EXPECT_STREQ(L"line one\r\n  line two & <three>", watch->Text());
        int shown = 0;
        EXPECT_TRUE(loaded->FindPath(L"settings")->GetAttributeInt(L"showmessagetimes", shown));
        EXPECT_EQ(1, shown);
        EXPECT_EQ(Describe(*current), Describe(*loaded)) << round;
        ASSERT_TRUE(SaveXmlFile(*loaded, path.c_str()));
        // Saving what was loaded must give the first file's bytes again, round after round.
        EXPECT_EQ(firstBytes, ReadFileBytes(path)) << round;  // no drift from one save to the next
        current = std::move(loaded);
    }
}

TEST_F(XmlFileTest, WritesTheSuiteLayout) {
    XmlDocument document;
    XmlNode* a = document.AddChild(L"a");
    a->SetAttribute(L"x", L" 1 ");
    a->SetText(L"  hi  ");
    a->AddChild(L"b");
    document.AddChild(L"c");
    WString text;
    WriteXml(document, text);
    // Attribute values and text lose outer whitespace; each start tag is followed by CRLF, text
    // comes before child elements, and the end tag follows directly. So " 1 " becomes "1" and "
    // hi  " becomes "hi".
    EXPECT_STREQ(L"<a x=\"1\">\r\nhi<b>\r\n</b></a><c>\r\n</c>", text);
}

TEST_F(XmlFileTest, ReadsFilesInEachEncoding) {
    struct Case { const char* name; std::string bytes; };
    const std::string utf16 = std::string("\xFF\xFE<\0r\0 \0v\0=\0\"\0\xE9\0\"\0/\0>\0", 22);
    // Each file holds the same element with one attribute, and all three must give the same wide
    // character.
    const Case cases[] = {{"utf-8", "<r v=\"\xC3\xA9\"/>"}, {"ansi", "<r v=\"\xE9\"/>"}, {"utf-16", utf16}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(Path(L"enc.xml"), c.bytes));
        auto document = LoadXmlFile(Path(L"enc.xml").c_str());
        ASSERT_TRUE(document) << c.name;
        XmlNode* r = document->FindPath(L"r");
        ASSERT_NE(nullptr, r) << c.name;
        EXPECT_STREQ(L"\xE9", *r->GetAttribute(L"v")) << c.name;
    }
}

TEST_F(XmlFileTest, BadFilesFailOrLoadWithALoggedProblemAndNeverHang) {
    LogCapture log;
    std::string garbage;
    // Pseudo-random bytes from a fixed start, the same on every run.
    for (unsigned i = 0, x = 1; i < 65536; ++i) garbage += char((x = x * 1103515245u + 12345u) >> 16);
    std::string deep;
    // 200000 unclosed <a> tags, so loading and writing must cope with a tree that deep.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    struct Case { const wchar_t* name; std::string bytes; bool loads; const char* logged; };
    const Case cases[] = {
        {L"unclosed.xml", "<styles><windowstyles>", true, "is not closed"},
        {L"entity.xml", "<a>&bogus;</a>", true, "unknown character reference"},
        {L"truncated.xml", "<styles><style name=\"WS_CHILD\" val", true, "cut off"},
        {L"garbage.xml", garbage, true, "not well formed"},
        {L"empty.xml", "", false, nullptr},
        {L"huge.xml", std::string(10 * 1024 * 1024, ' ') + "<a/>", false, "larger than"},
        {L"deep.xml", deep, true, "<a> is not closed"},
    };
    for (const Case& c : cases) {
        std::wstring path = Path(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        auto started = std::chrono::steady_clock::now();
        auto document = LoadXmlFile(path.c_str());
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Only the empty and oversized files fail; every other case loads whatever could be read.
        EXPECT_EQ(c.loads, document != nullptr) << Narrow(c.name);
        EXPECT_LT(seconds, 10.0) << Narrow(c.name);
        if (c.logged) {
            // The problem is looked for on the log line naming this file, so a message about
            // another file cannot pass the check.
            std::string line = LineWith(log.Text(), Narrow(path));
            EXPECT_NE(std::string::npos, line.find(c.logged)) << Narrow(c.name) << ": " << line;
        }
        if (document) {
            WString text;
            WriteXml(*document, text);  // deep trees are written without recursion too
            // A loaded bad file keeps its problem on the document as well as in the log.
            EXPECT_FALSE(document->Problem().IsEmpty()) << Narrow(c.name);
        }
    }
    EXPECT_FALSE(LoadXmlFile(Path(L"missing.xml").c_str()));
    // A missing path and a folder both fail to load.
    EXPECT_FALSE(LoadXmlFile(folder_.c_str()));
}
