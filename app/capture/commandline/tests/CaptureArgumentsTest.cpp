// The command line of a capture without the user interface: every form of
// target, file type and option, and every way to get it wrong.
#include <gtest/gtest.h>
#include <sstream>
#include "CaptureArguments.h"

namespace {
// Puts the program name first, as CommandLineToArgvW gives it, then splits on white space only, so
// no test value can hold a quoted space; an empty line yields just the program name.
std::vector<std::wstring> Split(const std::wstring& line) {
    std::vector<std::wstring> words = {L"Vistrel.exe"};
    std::wistringstream in(line);
    std::wstring word;
    while (in >> word) words.push_back(word);
    return words;
}

// The fields a line must parse into; fields the target kind does not set are expected at their
// defaults, zero or empty.
struct GoodCase {
    const wchar_t* line;
    CaptureTargetKind kind;
    ULONG_PTR window;
    const wchar_t* className;
    DWORD processId;
    const wchar_t* out;
    SavedMessagesFormat format;
    DWORD seconds;
    bool untilExit;
    bool noFilter;
};

// Covers a hex handle with and without 0x in either case, options in any order, and a class name
// keeping its second colon. It also covers the extension's case, a name whose last dot picks the
// type, and 2000000, the largest accepted --seconds.
const GoodCase kGood[] = {
    {L"--capture 1a2b --out m.xml", CaptureTargetKind::Window, 0x1a2b, L"", 0, L"m.xml", kSaveAsXml, 0, false, false},
    {L"--capture 0x1A2B --out m.XML", CaptureTargetKind::Window, 0x1a2b, L"", 0, L"m.XML", kSaveAsXml, 0, false,
     false},
    {L"--out C:\\x\\m.txt --capture class:Notepad --seconds 5", CaptureTargetKind::Class, 0, L"Notepad", 0,
     L"C:\\x\\m.txt", kSaveAsText, 5, false, false},
    {L"--capture class:a:b --out m.log --until-exit", CaptureTargetKind::Class, 0, L"a:b", 0, L"m.log", kSaveAsText,
     0, true, false},
    {L"--capture pid:4242 --out m.csv --no-filter --seconds 2000000 --until-exit", CaptureTargetKind::Process, 0, L"",
     4242, L"m.csv", kSaveAsCsv, 2000000, true, true},
    {L"--capture pid:1 --out a.b.Csv", CaptureTargetKind::Process, 0, L"", 1, L"a.b.Csv", kSaveAsCsv, 0, false,
     false},
};

TEST(CaptureArguments, ReadsEveryFormOfTargetFileAndOption) {
    for (const GoodCase& c : kGood) {
        CaptureArguments parsed;
        std::wstring error;
        // ASSERT stops at the first line that fails to parse and prints that line with the
        // parser's reason.
        ASSERT_TRUE(ParseCaptureArguments(Split(c.line), parsed, error)) << c.line << ": " << error.c_str();
        EXPECT_EQ(parsed.target.kind, c.kind) << c.line;
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(parsed.target.window), c.window) << c.line;
        EXPECT_EQ(parsed.target.className, c.className) << c.line;
        EXPECT_EQ(parsed.target.processId, c.processId) << c.line;
        EXPECT_EQ(parsed.outPath, c.out) << c.line;
        EXPECT_EQ(parsed.format, c.format) << c.line;
        EXPECT_EQ(parsed.seconds, c.seconds) << c.line;
        EXPECT_EQ(parsed.untilExit, c.untilExit) << c.line;
        EXPECT_EQ(parsed.noFilter, c.noFilter) << c.line;
    }
}

struct BadCase {
    const wchar_t* line;
    const wchar_t* reasonPart;  // found in the error text
};

// Reasons are matched as parts of the error text. Edges: 1234567890abcdef01 has 18 hex digits,
// more than a 64-bit handle holds; pid:99999999999 does not fit 32 bits; 2000001 is one over
// kMostCaptureSeconds; ".xml" has the extension but no name before it.
const BadCase kBad[] = {
    {L"", L"--capture TARGET is missing"},
    {L"--capture 1a2b", L"--out FILE is missing"},
    {L"--out m.xml", L"--capture TARGET is missing"},
    {L"--capture", L"--capture needs a value"},
    {L"--capture 1a2b --out", L"--out needs a value"},
    {L"--capture 1a2b --out m.bin", L"must end in .xml, .txt, .log or .csv"},
    {L"--capture 1a2b --out m", L"must end in"},
    {L"--capture 1a2b --out .xml", L"must end in"},
    {L"--capture 0 --out m.xml", L"is no window handle"},
    {L"--capture 12g4 --out m.xml", L"is no window handle"},
    {L"--capture 0x --out m.xml", L"is no window handle"},
    {L"--capture 1234567890abcdef01 --out m.xml", L"is no window handle"},
    {L"--capture class: --out m.xml", L"class: needs a window class name"},
    {L"--capture pid: --out m.xml", L"pid: needs a process id"},
    {L"--capture pid:0 --out m.xml", L"pid: needs a process id"},
    {L"--capture pid:-3 --out m.xml", L"pid: needs a process id"},
    {L"--capture pid:99999999999 --out m.xml", L"pid: needs a process id"},
    {L"--capture 1a2b --out m.xml --seconds", L"--seconds needs a value"},
    {L"--capture 1a2b --out m.xml --seconds 0", L"--seconds needs a whole number"},
    {L"--capture 1a2b --out m.xml --seconds 2.5", L"--seconds needs a whole number"},
    {L"--capture 1a2b --out m.xml --seconds 2000001", L"--seconds needs a whole number"},
    {L"--capture 1a2b --out m.xml --seconds -1", L"--seconds needs a whole number"},
    {L"--capture 1a2b --out m.xml --verbose", L"unknown argument \"--verbose\""},
    {L"--capture 1a2b --out m.xml stray", L"unknown argument \"stray\""},
    {L"--capture 1a2b --out m.xml --out n.xml", L"--out is given twice"},
    {L"--capture 1a2b --capture 1a2c --out m.xml", L"--capture is given twice"},
    {L"--capture 1a2b --out m.xml --until-exit --until-exit", L"--until-exit is given twice"},
};

TEST(CaptureArguments, RefusesBadCommandLinesWithTheReason) {
    for (const BadCase& c : kBad) {
        CaptureArguments parsed;
        std::wstring error;
        // Each line must be refused and leave a reason containing its expected part; the reason is
        // narrowed character by character for printing, which keeps ASCII text intact.
        EXPECT_FALSE(ParseCaptureArguments(Split(c.line), parsed, error)) << c.line;
        EXPECT_NE(error.find(c.reasonPart), std::wstring::npos)
            << c.line << ": the reason was \"" << std::string(error.begin(), error.end()) << "\"";
    }
}

// The option counts anywhere after the program name, even with no value after it.
TEST(CaptureArguments, OnlyACaptureOptionMakesACommandLineCapture) {
    EXPECT_TRUE(IsCaptureCommand(Split(L"--capture")));
    EXPECT_TRUE(IsCaptureCommand(Split(L"--out m.xml --capture 12")));
    EXPECT_FALSE(IsCaptureCommand(Split(L"")));
    EXPECT_FALSE(IsCaptureCommand(Split(L"--messages 12 --properties 34")));
    // The program's own name never counts.
    EXPECT_FALSE(IsCaptureCommand({L"--capture"}));
}

// Every option, target form and exit code must appear somewhere in the usage text.
TEST(CaptureArguments, UsageNamesEveryOptionAndExitCode) {
    std::wstring usage = CaptureUsage();
    for (const wchar_t* part : {L"--capture TARGET", L"--out FILE", L"--seconds N", L"--until-exit", L"--no-filter",
                                L"class:NAME", L"pid:N", L"0 written", L"2 bad arguments", L"3 target not found",
                                L"4 file not written"})
        EXPECT_NE(usage.find(part), std::wstring::npos) << std::string(part, part + wcslen(part));
    // The text must not end in CR LF: WriteConsoleLine adds one, and a second would print an empty
    // line.
    EXPECT_NE(usage.substr(usage.size() - 2), L"\r\n");
}
}  // namespace
