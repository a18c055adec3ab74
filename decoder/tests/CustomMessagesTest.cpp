// "*.messages" files beside the decoder name the private messages of the
// classes they describe; a file that cannot be used is logged and skipped.
#include <gtest/gtest.h>
#include <sstream>
#include "DecoderTestSupport.h"
#include "DiagLog.h"
#include "LogApi.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {
// Three messages in three number forms. "0x0401" is hex, "01026" is expected as 1026, and plain
// "1027" is expected to be stored as 0 with one log line naming FXM_PLAIN. The empty class must
// get no decoder, and the Button entry replaces the built-in table.
const char kFixture[] =
    "<classes>\n"
    "  <class name=\"ListsFixtureWindow\" display-name=\"Fixture\">\n"
    "    <messages>\n"
    "      <message name=\"FXM_HELLO\" value=\"0x0401\"/>\n"
    "      <message name=\"FXM_DECIMAL\" value=\"01026\"/>\n"
    "      <message name=\"FXM_PLAIN\" value=\"1027\"/>\n"
    "    </messages>\n"
    "  </class>\n"
    "  <class name=\"ListsEmptyWindow\" display-name=\"Empty\"><messages/></class>\n"
    "  <class name=\"Button\" display-name=\"Own buttons\">\n"
    "    <messages><message name=\"OWN_PRESS\" value=\"0x401\"/></messages>\n"
    "  </class>\n"
    "</classes>\n";

// Its class and messages elements are never closed, so the file is not well formed.
const char kMalformed[] = "<classes>\n  <class name=\"ListsBrokenWindow\">\n    <messages>\n</classes>\n";
// The root element is not classes, so the file is logged as having no classes element.
const char kNoClasses[] = "<windows><class name=\"ListsStrayWindow\"/></windows>\n";
// Its class element is named "c", yet the test expects a decoder for ListsOtherWindow.
const char kMore[] =
    "<classes><c name=\"ListsOtherWindow\" display-name=\"Other\">"
    "<messages><message name=\"OTM_PING\" value=\"0x500\"/></messages></c></classes>";

class CustomMessages : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder(L"messages");
        // Files are written into the xml-files subfolder, while the decoder is given folder_
        // itself.
        CreateDirectoryW(JoinPath(folder_, L"xml-files").c_str(), nullptr);
        logPath_ = JoinPath(folder_, L"decoder.log");
        DiagLogBindFromFolder(ExeDirectory().c_str());
        HMODULE log = GetModuleHandleW(L"log.dll");
        ASSERT_NE(nullptr, log);
        // The open function of log.dll is found by ordinal and pointed at logPath_, so
        // LogLinesWith reads the lines this test's decoder writes.
        reinterpret_cast<LogOpenFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogOpenOrdinal)))(Narrow(logPath_).c_str());
    }
    void TearDown() override { DeleteFolderTree(folder_); }

    void AddFile(const wchar_t* name, const std::string& text) {
        ASSERT_TRUE(WriteFileBytes(JoinPath(folder_, std::wstring(L"xml-files\\") + name), text));
    }

    // The log lines that mention text.
    std::vector<std::string> LogLinesWith(const std::string& text) {
        std::vector<std::string> found;
        std::istringstream log(ReadFileBytes(logPath_));
        for (std::string line; std::getline(log, line);) {
            // An empty text matches every non-empty line, which lets a test count the whole log.
            if (!line.empty() && line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::wstring folder_, logPath_;
};
}  // namespace

TEST_F(CustomMessages, FilesNameTheMessagesOfTheirClassesAndBadFilesAreSkipped) {
    AddFile(L"fixture.messages", kFixture);
    AddFile(L"broken.messages", kMalformed);
    AddFile(L"stray.messages", kNoClasses);
    AddFile(L"more.messages", kMore);
    // Not a .messages file, so it must be neither loaded nor mentioned in the log.
    AddFile(L"ignored.xml", kMore);
    CMessageDecoder decoder;
    // Taken before loading, to show later that the file's Button entry replaced it.
    const MessageTypeDecoder* builtInButton = decoder.DecoderForClass(L"Button");
    decoder.LoadCustomMessagesFrom(folder_.c_str());

    // Lookup ignores case, so the lower-case name still finds the fixture class.
    const MessageTypeDecoder* fixture = decoder.DecoderForClass(L"listsfixturewindow");
    ASSERT_NE(nullptr, fixture);
    EXPECT_EQ(L"Fixture", std::wstring(fixture->DisplayName().c_str()));
    ASSERT_EQ(3, fixture->RowCount());
    struct Row {
        UINT number;
        const wchar_t* name;
    } const rows[] = {{0x401, L"FXM_HELLO"}, {1026, L"FXM_DECIMAL"}, {0, L"FXM_PLAIN"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].number, fixture->Row(i).message) << i;
        EXPECT_EQ(std::wstring(rows[i].name), fixture->Row(i).name) << i;
        EXPECT_EQ(0u, fixture->Row(i).groupMask);
        EXPECT_EQ(0u, fixture->Row(i).family);
    }
    EXPECT_NE(nullptr, decoder.DecoderForClass(L"ListsOtherWindow"));
    EXPECT_EQ(nullptr, decoder.DecoderForClass(L"ListsEmptyWindow"));
    EXPECT_EQ(nullptr, decoder.DecoderForClass(L"ListsBrokenWindow"));
    EXPECT_EQ(nullptr, decoder.DecoderForClass(L"ListsStrayWindow"));
    EXPECT_NE(builtInButton, decoder.DecoderForClass(L"Button"));

    // Windows of the classes are decoded from the files: names, default lines, group and family 0.
    TestWindow window(L"ListsFixtureWindow");
    // The fixture's rows give the default wParam and lParam lines, and a plain Return line for the
    // result.
    Decoded hello = DecodeIn(decoder, window, 0x401, 2, 3);
    EXPECT_EQ(L"FXM_HELLO", hello.name);
    EXPECT_TRUE(hello.known);
    EXPECT_EQ(0u, hello.groupMask);
    EXPECT_EQ(0u, hello.family);
    EXPECT_EQ((Lines{L"wParam: 0x00000002", L"lParam: 0x00000003"}), hello.lines);
    EXPECT_EQ((Lines{L"Return: 0x00000009"}), DecodeReturnIn(decoder, window, 0x401, 9).lines);
    // Messages the file does not name are still named by the generic table.
    EXPECT_EQ(L"WM_SIZE", DecodeIn(decoder, window, WM_SIZE).name);
    HWND button = CreateWindowExW(0, L"Button", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(L"OWN_PRESS", DecodeIn(decoder, button, 0x401).name);
    // The file's Button table replaces the built-in one entirely, so BM_GETCHECK loses its name
    // and the button family.
    EXPECT_NE(L"BM_GETCHECK", DecodeIn(decoder, button, BM_GETCHECK).name);
    EXPECT_NE(UINT(kFamilyButton), DecodeIn(decoder, button, BM_GETCHECK).family);
    DestroyWindow(button);

    // One clear line for the malformed file, naming it; the file without classes says so.
    EXPECT_EQ(1u, LogLinesWith("broken.messages").size()) << ReadFileBytes(logPath_);
    ASSERT_EQ(1u, LogLinesWith("not well formed").size()) << ReadFileBytes(logPath_);
    EXPECT_NE(std::string::npos, LogLinesWith("not well formed")[0].find("broken.messages"));
    EXPECT_EQ(1u, LogLinesWith("has no classes element").size()) << ReadFileBytes(logPath_);
    EXPECT_EQ(1u, LogLinesWith("FXM_PLAIN").size()) << ReadFileBytes(logPath_);
    // Three such lines are expected for the four .messages files written above.
    EXPECT_EQ(3u, LogLinesWith("Loading external messages file").size()) << ReadFileBytes(logPath_);
    EXPECT_EQ(0u, LogLinesWith("ignored.xml").size());
}

TEST_F(CustomMessages, AMissingFolderLoadsNothingQuietly) {
    CMessageDecoder decoder;
    decoder.LoadCustomMessagesFrom(JoinPath(folder_, L"absent").c_str());
    // A missing folder leaves exactly one log line in all, and the built-in classes stay.
    EXPECT_EQ(1u, LogLinesWith("CMessageDecoder::LoadCustomMessages").size());
    EXPECT_EQ(1u, LogLinesWith("").size()) << ReadFileBytes(logPath_);
    EXPECT_NE(nullptr, decoder.DecoderForClass(L"Button"));
}
