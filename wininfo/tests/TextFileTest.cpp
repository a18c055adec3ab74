/*
 * Checks ReadTextFile and WriteTextFileUtf8 in a temporary folder made fresh for each test. It
 * covers which encodings are read, that writes give UTF-8 without a byte-order mark and read back
 * unchanged, and that failed reads or writes leave the output string or the old file as they were.
 */
#include "TestSupport.h"
#include "TextFile.h"
#include <gtest/gtest.h>

using namespace testsupport;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder(L"textfile"); }
    // Removes the folder with everything written into it, so each test starts empty.
    void TearDown() override { DeleteFolderTree(folder_); }
    std::wstring Path(const wchar_t* name) { return JoinPath(folder_, name); }
    std::wstring folder_;
};

TEST_F(TextFileTest, ReadsEachEncoding) {
    struct Case { const char* name; std::string bytes; const wchar_t* expected; };
    const std::string bom("\xFF\xFE", 2);
    // A UTF-16 mark stays in the text as U+FEFF, and a trailing odd byte is dropped. A file with
    // no mark is still recognised as UTF-16.
    const Case cases[] = {
        {"utf16 with mark", bom + std::string("h\0i\0", 4), L"\xFEFFhi"},
        {"utf16 odd length", bom + std::string("h\0i\0!", 5), L"\xFEFFhi"},
        {"utf16 without mark", std::string("A\0 \0l\0o\0n\0g\0e\0r\0 \0t\0e\0x\0t\0", 26), L"A longer text"},
        {"utf8", "gr\xC3\xBC\xC3\x9F \xE4\xB8\xAD", L"gr\xFC\xDF \x4E2D"},
        {"ansi", "caf\xE9", L"caf\xE9"},  // not valid UTF-8: the ANSI code page (1252 here)
        {"ascii", "plain", L"plain"},
    };
    for (const Case& c : cases) {
        std::wstring path = Path(L"case.txt");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        WString text;
        ASSERT_TRUE(ReadTextFile(path.c_str(), text)) << c.name;
        EXPECT_STREQ(c.expected, text.c_str()) << c.name;
    }
}

TEST_F(TextFileTest, WritesUtf8WithoutMarkAndReadsItBack) {
    // The texts cover ASCII, non-ASCII letters, CRLF line ends and a surrogate pair.
    const wchar_t* texts[] = {L"ascii only", L"\x4E2D\x6587 and gr\xFC\xDF", L"line 1\r\nline 2\r\n", L"\xD83D\xDE00"};
    for (const wchar_t* original : texts) {
        std::wstring path = Path(L"round.txt");
        ASSERT_TRUE(WriteTextFileUtf8(path.c_str(), original));
        std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(Narrow(original), bytes);  // whole multi-byte sequences, no byte-order mark
        WString back;
        ASSERT_TRUE(ReadTextFile(path.c_str(), back));
        EXPECT_STREQ(original, back.c_str());
    }
    // A successful write leaves no temporary file beside the target.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(Path(L"round.txt.tmp~").c_str()));
}

TEST_F(TextFileTest, FailuresLeaveTheOutputUntouched) {
    WString text(L"untouched");
    EXPECT_FALSE(ReadTextFile(Path(L"missing.txt").c_str(), text));
    ASSERT_TRUE(WriteFileBytes(Path(L"empty.txt"), ""));
    // An empty file counts as a failure, not as empty text.
    EXPECT_FALSE(ReadTextFile(Path(L"empty.txt").c_str(), text));
    EXPECT_FALSE(ReadTextFile(folder_.c_str(), text));  // a folder, not a file
    EXPECT_STREQ(L"untouched", text.c_str());
}

TEST_F(TextFileTest, WriteFailuresAreReportedAndKeepTheOldFile) {
    EXPECT_FALSE(WriteTextFileUtf8(Path(L"no-such-folder\\x.txt").c_str(), L"x"));
    // A null text makes the write fail.
    EXPECT_FALSE(WriteTextFileUtf8(Path(L"x.txt").c_str(), nullptr));

    std::wstring path = Path(L"kept.txt");
    ASSERT_TRUE(WriteTextFileUtf8(path.c_str(), L"old"));
    HANDLE locked = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    EXPECT_FALSE(WriteTextFileUtf8(path.c_str(), L"new"));  // cannot replace a file held open without sharing
    CloseHandle(locked);
    // The failed replace leaves the earlier contents byte for byte.
    EXPECT_EQ("old", ReadFileBytes(path));
}

TEST_F(TextFileTest, BinaryGarbageReadsWithoutCrashing) {
    std::string garbage;
    // A fixed byte pattern, the same on every run.
    for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) & 0xFF);
    ASSERT_TRUE(WriteFileBytes(Path(L"garbage.bin"), garbage));
    WString text;
    ReadTextFile(Path(L"garbage.bin").c_str(), text);  // any text will do; it must not fault
    // Decoding never yields more characters than the file had bytes.
    EXPECT_LE(text.GetLength(), 4096);
}
