// The files of the message view: saved messages in their three formats, filter
// files and their names. Records come in through the real watcher window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "CommandTarget.h"
#include "MessageFilterFile.h"
#include "MessageViewHarness.h"
#include "SaveMessages.h"
#include "SavedMessagesCsv.h"
#include "Settings.h"
#include "TestSupport.h"
#include "resource.h"

namespace {
// One record to feed through the watcher window: the message, whether it is the return leg of a
// sent call, whether it was posted, its time stamp, the name shown for it and its decoded
// parameter lines.
struct Fixture {
    UINT message;
    bool isReturn;
    bool posted;
    SYSTEMTIME time;
    const wchar_t* name;
    std::vector<std::wstring> lines;
};

// Every record gets the same calendar day, so only the clock fields differ between records; the
// day-of-week field is left at zero.
SYSTEMTIME At(WORD hour, WORD minute, WORD second, WORD milliseconds) {
    SYSTEMTIME time = {2026, 12, 0, 13, hour, minute, second, milliseconds};
    return time;
}

// Feeds the records to a fresh view and waits until its document holds them.
void Feed(MessageViewHarness& harness, const std::vector<Fixture>& records) {
    // Records are sent in vector order, and that order becomes their sequence in the document: the
    // CSV test numbers them 0, 1, 2.
    for (const Fixture& record : records) {
        PacketFields fields = harness.Message(record.message, record.isReturn);
        fields.posted = record.posted;
        fields.time = record.time;
        ASSERT_TRUE(harness.SendPacket(fields, record.name, record.lines));
    }
    // The count is awaited once, after all packets are sent, since a successful send alone is not
    // taken as proof that the document already holds the record.
    ASSERT_TRUE(harness.WaitForRecords(records.size()));
}

// Used both to label failures and to build the UTF-8 bytes that saved files are expected to
// contain.
std::string Utf8(const std::wstring& text) { return testsupport::Narrow(text); }

class msgfilterSaved : public ::testing::Test {
protected:
    // Settings go back to their defaults before the view opens, so each test sees the same
    // starting view.
    void SetUp() override {
        Settings::Instance().ResetToDefaults();
        ASSERT_TRUE(harness_.Open());
        folder_ = testsupport::MakeTempFolder(L"msgsave");
    }
    void TearDown() override { testsupport::DeleteFolderTree(folder_); }

    // Every call writes to the same file, "saved", overwriting the last one, and returns its raw
    // bytes so that marks and CRLF line ends are compared exactly.
    std::string Saved(int filterIndex) {
        std::wstring path = testsupport::JoinPath(folder_, L"saved");
        // EXPECT rather than ASSERT, so a failed write is reported and the test still compares
        // whatever bytes were read.
        EXPECT_TRUE(WriteSavedMessages(path.c_str(), filterIndex, harness_.Document()->Records()));
        return testsupport::ReadFileBytes(path);
    }

    MessageViewHarness harness_;
    std::wstring folder_;
};

// A sent WM_SIZE, its return one millisecond later, and a posted WM_TIMER with no lines: together
// they cover the sent, return and posted cases of each format.
const std::vector<Fixture> kSmallCapture = {
    {WM_SIZE, false, false, At(1, 2, 3, 4), L"WM_SIZE", {L"Width: 100", L"Height: 50"}},
    {WM_SIZE, true, false, At(1, 2, 3, 5), L"WM_SIZE", {L"Return: 0x00000000"}},
    {WM_TIMER, false, true, At(23, 59, 59, 999), L"WM_TIMER", {}},
};
}  // namespace

// Both text filter indexes write the plain text, byte for byte, as UTF-8 without a mark.
TEST_F(msgfilterSaved, TextFollowsItsTemplatesByteForByte) {
    Feed(harness_, kSmallCapture);
    // Milliseconds print as four digits (4 becomes 0004, 999 becomes 0999); a return record adds a
    // tab and "Return value" after its name; each record ends with a blank line.
    const std::string expected =
        "Window messages created by Vistrel\r\n"
        "\tWM_SIZE\r\n\t\tWidth: 100\r\n\t\tHeight: 50\r\n\t\tMessage Sent\r\n\t\tTime: 01:02:03.0004\r\n\r\n"
        "\tWM_SIZE\tReturn value\r\n\t\tReturn: 0x00000000\r\n\t\tMessage Sent\r\n\t\tTime: 01:02:03.0005\r\n\r\n"
        "\tWM_TIMER\r\n\t\tMessage Posted\r\n\t\tTime: 23:59:59.0999\r\n\r\n";
    EXPECT_EQ(Saved(kSaveAsText), expected);
    // The any-file index produces the same bytes as the text index.
    EXPECT_EQ(Saved(kSaveAsAnyFile), expected);
}

TEST_F(msgfilterSaved, XmlFollowsItsTemplatesByteForByte) {
    Feed(harness_, kSmallCapture);
    // The return record carries return-value="1"; a record with no lines still gets an open and a
    // close parameters tag; the root closes with no line break after it.
    const std::string expected =
        "<messages created-by=\"Vistrel\">\r\n"
        "\t<message>\r\n\t\t<name>WM_SIZE</name>\r\n\t\t<sent />\r\n\t\t<time>01:02:03.0004</time>\r\n"
        "\t\t<parameters>\r\n\t\t\t<parameter>Width: 100</parameter>\r\n\t\t\t<parameter>Height: 50</parameter>\r\n"
        "\t\t</parameters>\r\n\t</message>\r\n"
        "\t<message return-value=\"1\">\r\n\t\t<name>WM_SIZE</name>\r\n\t\t<sent />\r\n"
        "\t\t<time>01:02:03.0005</time>\r\n\t\t<parameters>\r\n\t\t\t<parameter>Return: 0x00000000</parameter>\r\n"
        "\t\t</parameters>\r\n\t</message>\r\n"
        "\t<message>\r\n\t\t<name>WM_TIMER</name>\r\n\t\t<posted />\r\n\t\t<time>23:59:59.0999</time>\r\n"
        "\t\t<parameters>\r\n\t\t</parameters>\r\n\t</message>\r\n"
        "</messages>";
    EXPECT_EQ(Saved(kSaveAsXml), expected);
}

// Markup in names and lines is escaped in XML and written as it is in text;
// characters XML cannot carry at all become U+FFFD.
TEST_F(msgfilterSaved, MarkupIsEscapedInXmlOnly) {
    // The name and the line mix markup characters with é, a CJK character and the control
    // character U+0001.
    Feed(harness_, {{WM_SETTEXT, false, false, At(0, 0, 0, 0), L"<a & \"b\">", {L"Text: x<y & 'z' \x00e9\x4e2d\x0001"}}});
    std::string xml = Saved(kSaveAsXml);
    EXPECT_NE(xml.find("<name>&lt;a &amp; &quot;b&quot;&gt;</name>"), std::string::npos) << xml;
    // Apostrophes become &apos;, and U+0001 is replaced by U+FFFD while the other non-ASCII
    // characters pass through as UTF-8.
    EXPECT_NE(xml.find("<parameter>Text: x&lt;y &amp; &apos;z&apos; " + Utf8(L"\x00e9\x4e2d\xfffd") + "</parameter>"),
              std::string::npos)
        << xml;
    std::string text = Saved(kSaveAsText);
    // Text output keeps the markup and even U+0001 as they were.
    EXPECT_NE(text.find("\t<a & \"b\">\r\n\t\tText: x<y & 'z' " + Utf8(L"\x00e9\x4e2d\x0001") + "\r\n"),
              std::string::npos)
        << text;
}

// A field is quoted when it holds a comma, a quote or a line break, its quotes
// doubled; anything else, spaces and non-ASCII text included, stays bare.
TEST(msgfilterCsv, LinesQuoteOnlyTheFieldsThatNeedIt) {
    struct Case {
        std::vector<std::wstring> fields;
        const wchar_t* line;
    };
    // No fields and one empty field both give a bare CRLF; two empty fields give a lone comma.
    // Each quote inside a quoted field is doubled, so a single quote becomes four quote
    // characters.
    const Case cases[] = {
        {{}, L"\r\n"},
        {{L""}, L"\r\n"},
        {{L"", L""}, L",\r\n"},
        {{L"plain"}, L"plain\r\n"},
        {{L"a", L"b c", L" d "}, L"a,b c, d \r\n"},
        {{L"a,b"}, L"\"a,b\"\r\n"},
        {{L"say \"hi\""}, L"\"say \"\"hi\"\"\"\r\n"},
        {{L"\""}, L"\"\"\"\"\r\n"},
        {{L"\"\""}, L"\"\"\"\"\"\"\r\n"},
        {{L"line\nbreak"}, L"\"line\nbreak\"\r\n"},
        {{L"cr\rlf\r\n"}, L"\"cr\rlf\r\n\"\r\n"},
        {{L"tab\there", L"semi;colon", L"it's"}, L"tab\there,semi;colon,it's\r\n"},
        {{L"\x4e2d\x6587", L"\x4e2d,\x6587"}, L"\x4e2d\x6587,\"\x4e2d,\x6587\"\r\n"},
        {{L"x", L"", L"y"}, L"x,,y\r\n"},
        {{L",", L"\"", L"\n"}, L"\",\",\"\"\"\",\"\n\"\r\n"},
    };
    // CsvLine appends the CRLF itself, so each expected line includes it.
    for (const Case& c : cases) EXPECT_EQ(CsvLine(c.fields), c.line) << Utf8(c.line);
}

// The type list decides, except that a name ending in ".csv" always gets CSV.
TEST(msgfilterCsv, FormatFollowsTheTypeAndTheCsvExtension) {
    struct Case {
        const wchar_t* path;
        int filterIndex;
        SavedMessagesFormat format;
    };
    // ".csv" wins over any index and in any case (".CSV" with the XML index gives CSV), but only
    // as the final extension: "m.csv.xml", a bare "csv" and ".csvx" do not count. The any-file
    // index otherwise gives text, even for ".log".
    const Case cases[] = {
        {L"C:\\m.xml", kSaveAsXml, kSaveAsXml},      {L"C:\\m.txt", kSaveAsText, kSaveAsText},
        {L"C:\\m.csv", kSaveAsCsv, kSaveAsCsv},      {L"C:\\m", kSaveAsCsv, kSaveAsCsv},
        {L"C:\\m.log", kSaveAsAnyFile, kSaveAsText}, {L"C:\\m.csv", kSaveAsAnyFile, kSaveAsCsv},
        {L"C:\\m.CSV", kSaveAsXml, kSaveAsCsv},      {L"C:\\m.csv", kSaveAsText, kSaveAsCsv},
        {L"C:\\m.csv.xml", kSaveAsXml, kSaveAsXml},  {L"csv", kSaveAsXml, kSaveAsXml},
        {L"C:\\x.csvx", kSaveAsAnyFile, kSaveAsText},
    };
    for (const Case& c : cases) EXPECT_EQ(SavedFormatOf(c.path, c.filterIndex), c.format) << Utf8(c.path);
}

// Every field of every record, after a byte-order mark and the header line.
TEST_F(msgfilterSaved, CsvHoldsEveryFieldOfEveryRecord) {
    // wParam 0x12 is written as 0x00000012, at least eight hex digits.
    PacketFields sent = harness_.Message(WM_SETTEXT);
    sent.wParam = 0x12;
    // -2 is written as its unsigned bit pattern, whose width follows the size of LPARAM; see
    // minusTwo.
    sent.lParam = -2;
    sent.time = At(10, 20, 30, 123);
    ASSERT_TRUE(harness_.SendPacket(sent, L"WM_SETTEXT", {L"Text: \"a, b\"", L"two\r\nlines"}));
    PacketFields returned = harness_.Message(WM_SETTEXT, true);
    // Only the return record shows a Result; the Result fields of the sent and the posted record
    // stay empty.
    returned.result = 1;
    returned.time = At(10, 20, 30, 124);
    ASSERT_TRUE(harness_.SendPacket(returned, L"WM_SETTEXT", {L"Return: TRUE"}));
    PacketFields posted = harness_.Message(WM_TIMER);
    posted.posted = true;
    posted.wParam = 7;
    posted.time = At(23, 59, 59, 999);
    ASSERT_TRUE(harness_.SendPacket(posted, L"WM_TIMER", {}));
    ASSERT_TRUE(harness_.WaitForRecords(3));
    // The window column is the target handle in hex, padded to at least eight digits, the same on
    // every row.
    char window[16];
    std::snprintf(window, sizeof window, "0x%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(harness_.Target())));
    const std::string minusTwo = sizeof(LPARAM) == 8 ? "0xFFFFFFFFFFFFFFFE" : "0xFFFFFFFE";
    // Times are ISO 8601 with six fractional digits (123 ms becomes .123000Z), the message is four
    // hex digits (WM_SETTEXT 0x000C), and the decoded lines are joined with " | ". The first
    // Decoded field holds a quote, a comma and a CRLF, so it is quoted and its quotes are doubled.
    const std::string expected =
        "\xEF\xBB\xBFSequence,Time,Window,Message,Name,Type,wParam,lParam,Result,Decoded\r\n"
        "0,2026-12-13T10:20:30.123000Z," + std::string(window) + ",0x000C,WM_SETTEXT,sent,0x00000012," + minusTwo +
        ",,\"Text: \"\"a, b\"\" | two\r\nlines\"\r\n"
        "1,2026-12-13T10:20:30.124000Z," + window + ",0x000C,WM_SETTEXT,return,0x00000000,0x00000000,0x00000001,"
        "Return: TRUE\r\n"
        "2,2026-12-13T23:59:59.999000Z," + window + ",0x0113,WM_TIMER,posted,0x00000007,0x00000000,,\r\n";
    EXPECT_EQ(Saved(kSaveAsCsv), expected);
}

// A failed write names its reason to the caller and leaves the target as it was.
TEST_F(msgfilterSaved, FailedWriteLeavesNoFileAndKeepsTheReason) {
    Feed(harness_, kSmallCapture);
    std::wstring missing = testsupport::JoinPath(folder_, L"no-such-folder\\saved.xml");
    // The error code is cleared first, so the check below sees the code left by the write and not
    // an older one.
    SetLastError(0);
    EXPECT_FALSE(WriteSavedMessages(missing.c_str(), kSaveAsXml, harness_.Document()->Records()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // INVALID_FILE_ATTRIBUTES shows that no file exists at the target.
    EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Save is there once the document has a record; the filter dialog always is.
TEST_F(msgfilterSaved, SaveButtonFollowsTheRecordsAndTheFilterCommandIsAlwaysOn) {
    // The tool bar is found as the view window's child with id 2.
    HWND toolBar = GetDlgItem(harness_.ViewWindow(), 2);
    ASSERT_NE(toolBar, nullptr);
    // TB_ISBUTTONENABLED returns nonzero for an enabled button.
    auto saveEnabled = [&] { return SendMessageW(toolBar, TB_ISBUTTONENABLED, ID_SAVE_MESSAGES, 0) != 0; };
    auto filterEnabled = [&] {
        // The filter command's state is asked of the view directly through its update handler, not
        // read from a control.
        CommandState state;
        state.id = ID_EDIT_MESSAGE_FILTER;
        harness_.View()->OnUpdateCommand(state);
        return state.enabled;
    };
    // The button state is polled while messages are pumped, for up to 5000 ms, since it need not
    // be current right after the view opens or a record arrives.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !saveEnabled(); }, 5000));
    EXPECT_TRUE(filterEnabled());
    Feed(harness_, {kSmallCapture[0]});
    EXPECT_TRUE(testsupport::PumpUntil(saveEnabled, 5000));
    EXPECT_TRUE(filterEnabled());
}

namespace {
struct NameCase {
    const wchar_t* className;
    const wchar_t* fileName;
};
// Names that are already valid file names stay as they are. Characters a file name cannot hold
// become % and two hex digits, as ':' becomes %3A and '%' in the input, when it stands in an
// otherwise valid name, is left alone. For CON, lpt1 and Styles the first letter is encoded, while
// CONSOLE stays unchanged.
const NameCase kNameCases[] = {
    {L"MsgViewTarget", L"MsgViewTarget"},
    {L"#32770", L"#32770"},
    {L"Button", L"Button"},
    {L"a%3Ab (x) [y] {z} ~!@$^&=+,;'", L"a%3Ab (x) [y] {z} ~!@$^&=+,;'"},
    {L"Caf\x00e9 \x4e2d\x6587", L"Caf\x00e9 \x4e2d\x6587"},
    {L"Afx:00400000:8:10003:0:1234", L"Afx%3A00400000%3A8%3A10003%3A0%3A1234"},
    {L"a<b>c\"d/e\\f|g?h*i", L"a%3Cb%3Ec%22d%2Fe%5Cf%7Cg%3Fh%2Ai"},
    {L"tab\there", L"tab%09here"},
    {L"CON", L"%43ON"},
    {L"lpt1", L"%6Cpt1"},
    {L"CONSOLE", L"CONSOLE"},
    {L"Styles", L"%53tyles"},
};
}  // namespace

// Names that were file names stay as they are; the rest become names that a
// file can have, each of them distinct.
TEST(msgfilterFileNames, ValidNamesStayAndOthersAreEncodedIntoUsableFiles) {
    std::wstring folder = testsupport::MakeTempFolder(L"filtername");
    for (const NameCase& test : kNameCases) {
        // The returned name is copied into a std::wstring through c_str so it can be compared and
        // joined.
        std::wstring name = FilterFileName(test.className).c_str();
        EXPECT_EQ(name, test.fileName) << Utf8(test.className);
        std::wstring path = testsupport::JoinPath(folder, name + L".xml");
        // CREATE_NEW fails if the file already exists, so each success shows that the name is
        // usable and that it differs from every name made before it in the same folder.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << Utf8(name) << " cannot be made (" << GetLastError() << ")";
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    testsupport::DeleteFolderTree(folder);
    // FilterFilePath puts the encoded name, with ".xml" added, under xml-files beside the
    // executable.
    EXPECT_EQ(std::wstring(FilterFilePath(L"Afx:1").c_str()),
              testsupport::JoinPath(testsupport::ExeDirectory(), L"xml-files\\Afx%3A1.xml"));
}

namespace {
class msgfilterFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testsupport::MakeTempFolder(L"filterfile"); }
    void TearDown() override { testsupport::DeleteFolderTree(folder_); }
    std::wstring Path(const wchar_t* name) { return testsupport::JoinPath(folder_, name); }
    std::wstring folder_;
};

// Copies a set into a vector in ForEach order, so whole sets can be compared with EXPECT_EQ.
std::vector<UINT> Numbers(const NumberSet& set) {
    std::vector<UINT> numbers;
    set.ForEach([&](UINT number) { numbers.push_back(number); });
    return numbers;
}
}  // namespace

TEST_F(msgfilterFiles, WhatIsSavedLoadsBackIntoAFreshFilter) {
    MessageViewFilter saved;
    saved.showReturnValues = false;
    // The hidden-group bits are stored as one unsigned number: 0x80000024 appears in the file as
    // the decimal 2147483684.
    saved.hiddenGroups = 0x80000024;
    // Two standard messages plus 0xC123, a value in the registered-message range, show that values
    // above the standard range survive the round trip.
    for (UINT message : {UINT(WM_MOUSEMOVE), UINT(WM_PAINT), 0xC123u}) saved.hiddenMessages.Add(message);
    saved.hiddenFamilies.Add(2);
    // A colour is saved as the decimal COLORREF value: RGB(1, 2, 3) is 1 + 2·256 + 3·65536 =
    // 197121.
    saved.highlights.Set(WM_SIZE, RGB(1, 2, 3));
    saved.highlights.Set(WM_MOVE, RGB(255, 255, 255));
    saved.autoExpands.Add(WM_SETTEXT);
    ASSERT_TRUE(SaveMessageFilter(Path(L"f.xml").c_str(), saved));

    // A fresh default filter, so every value checked below must come from the file.
    MessageViewFilter loaded;
    ASSERT_TRUE(LoadMessageFilter(Path(L"f.xml").c_str(), loaded));
    EXPECT_FALSE(loaded.showReturnValues);
    EXPECT_EQ(loaded.hiddenGroups, 0x80000024u);
    EXPECT_EQ(loaded.hiddenMessages.GetCount(), 3u);
    // Count plus membership checks that the loaded set equals the saved one.
    for (UINT message : Numbers(saved.hiddenMessages)) EXPECT_TRUE(loaded.hiddenMessages.Contains(message)) << message;
    EXPECT_TRUE(loaded.hiddenFamilies.Contains(2));
    EXPECT_EQ(loaded.hiddenFamilies.GetCount(), 1u);
    ASSERT_NE(loaded.highlights.Find(WM_SIZE), nullptr);
    EXPECT_EQ(*loaded.highlights.Find(WM_SIZE), RGB(1, 2, 3));
    ASSERT_NE(loaded.highlights.Find(WM_MOVE), nullptr);
    EXPECT_EQ(*loaded.highlights.Find(WM_MOVE), RGB(255, 255, 255));
    EXPECT_TRUE(loaded.autoExpands.Contains(WM_SETTEXT));
    EXPECT_EQ(loaded.autoExpands.GetCount(), 1u);

    std::string text = testsupport::ReadFileBytes(Path(L"f.xml"));
    // The save writes WM_MOUSEMOVE as id 512 and WM_SETTEXT as 12, both in decimal, and writes the
    // filter with the name "default".
    for (const char* part : {"<filters>", "<filter ", "show-return-values=\"0\"", "group-pattern=\"2147483684\"",
                             "name=\"default\"", "<message id=\"512\">", "<class id=\"2\">",
                             "<highlight ", "colour=\"197121\"", "<auto-expand id=\"12\">", "<classes>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

// Children count whatever their name; those without an id (or a highlight
// without a colour) are left out; an id met twice counts once.
TEST_F(msgfilterFiles, ReadingTakesWhatItCanAndSkipsTheRest) {
    // The file mixes a hex id (0x200), children without an id, a duplicate id, a highlight without
    // a colour, a highlight repeated with a new colour, a child named x and a child whose
    // attribute is nid rather than id.
    ASSERT_TRUE(testsupport::WriteFileBytes(Path(L"r.xml"),
        "<filters><filter show-return-values=\"7\" group-pattern=\"4\">"
        "<messages><message id=\"15\"/><other id=\"0x200\"/><message/><message id=\"15\"/></messages>"
        "<classes><class id=\"16\"/><class/></classes>"
        "<highlights><highlight id=\"5\" colour=\"255\"/><highlight id=\"3\"/><highlight id=\"5\" colour=\"65280\"/>"
        "</highlights><auto-expands><x id=\"12\"/><auto-expand nid=\"9\"/></auto-expands></filter></filters>"));
    MessageViewFilter filter;
    // Starts false, so a true value afterwards can only come from show-return-values="7": any
    // nonzero value reads as true.
    filter.showReturnValues = false;
    ASSERT_TRUE(LoadMessageFilter(Path(L"r.xml").c_str(), filter));
    EXPECT_TRUE(filter.showReturnValues);
    EXPECT_EQ(filter.hiddenGroups, 4u);
    EXPECT_EQ(filter.hiddenMessages.GetCount(), 2u);
    EXPECT_TRUE(filter.hiddenMessages.Contains(15));
    EXPECT_TRUE(filter.hiddenMessages.Contains(0x200));
    EXPECT_EQ(Numbers(filter.hiddenFamilies), std::vector<UINT>{16});
    EXPECT_EQ(filter.highlights.GetCount(), 1u);
    ASSERT_NE(filter.highlights.Find(5), nullptr);
    // Of the two highlights for id 5 only the later colour, 65280, is kept; id 3 has no colour and
    // is dropped.
    EXPECT_EQ(*filter.highlights.Find(5), static_cast<COLORREF>(65280));
    // The child named x counts for its id 12, and nid="9" is not read as an id.
    EXPECT_EQ(Numbers(filter.autoExpands), std::vector<UINT>{12});
}

// No file, a file that is not XML, or one without a filter: the view keeps what it had.
TEST_F(msgfilterFiles, MissingOrEmptyFilesLeaveTheDefaults) {
    // A valid XML file whose root holds no filter element.
    ASSERT_TRUE(testsupport::WriteFileBytes(Path(L"no-filter.xml"), "<filters><other/></filters>"));
    ASSERT_TRUE(testsupport::WriteFileBytes(Path(L"garbage.xml"), "\x01\x02 not xml < at all"));
    for (const wchar_t* name : {L"missing.xml", L"no-filter.xml", L"garbage.xml"}) {
        MessageViewFilter filter;
        // WM_PAINT is added before loading, so its survival shows that a failed load leaves the
        // filter's existing contents untouched.
        filter.hiddenMessages.Add(WM_PAINT);
        EXPECT_FALSE(LoadMessageFilter(Path(name).c_str(), filter)) << Utf8(name);
        // These are the filter's own defaults, since the test never set them: return values shown
        // and no hidden groups.
        EXPECT_TRUE(filter.showReturnValues);
        EXPECT_EQ(filter.hiddenGroups, 0u);
        EXPECT_EQ(Numbers(filter.hiddenMessages), std::vector<UINT>{WM_PAINT});
    }
}
