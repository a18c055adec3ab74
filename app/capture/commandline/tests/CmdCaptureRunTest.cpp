// The real Vistrel.exe capturing from the command line: the windows of a
// helper process, hooked by the real library, written to real files that are
// read back; its summary line on redirected output; its exit codes; its
// close requests; and its life beside an interactive Vistrel.
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>
#include "MessageFilterFile.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "XmlFile.h"

using testsupport::JoinPath;
using testsupport::Narrow;

namespace {
// How long a test waits for a capture process to end, well above the 2-second captures most tests
// run.
constexpr DWORD kRunMs = 30000;

// Used with the log size taken before the test, so searches see only lines written since; an
// offset at or past the end gives an empty string.
std::string FileFrom(const std::wstring& path, size_t offset) {
    std::string bytes = testsupport::ReadFileBytes(path);
    return offset < bytes.size() ? bytes.substr(offset) : std::string();
}

// Reads everything a pipe holds until its writers are gone.
std::string DrainPipe(HANDLE pipe) {
    // ReadFile fails once every write end is closed, which ends the loop. Called while the capture
    // still runs, it blocks until the capture exits.
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

// Vistrel.exe started as a script starts it: standard output to a pipe or a
// file, standard error to a pipe.
class CaptureProcess {
public:
    // A capture still running when the test object goes, for example after a failed assertion, is
    // ended with code 99, so no process outlives the test.
    ~CaptureProcess() {
        if (info_.hProcess) {
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
            CloseHandle(info_.hProcess);
            CloseHandle(info_.hThread);
        }
        for (HANDLE handle : {outRead_, errRead_})
            if (handle) CloseHandle(handle);
    }
    // outFile empty: standard output goes to a pipe.
    bool Start(const std::wstring& arguments, const std::wstring& outFile = L"") {
        // Inheritable, so the write ends can become the child's standard handles.
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE outWrite = nullptr, errWrite = nullptr;
        if (!CreatePipe(&errRead_, &errWrite, &inherit, 1 << 16)) return false;
        if (outFile.empty()) {
            if (!CreatePipe(&outRead_, &outWrite, &inherit, 1 << 16)) return false;
        } else {
            // CREATE_ALWAYS empties a summary file left by an earlier run.
            outWrite = CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
            if (outWrite == INVALID_HANDLE_VALUE) return false;
        }
        // Only the write ends go to the child; the read ends stay with the test.
        SetHandleInformation(errRead_, HANDLE_FLAG_INHERIT, 0);
        if (outRead_) SetHandleInformation(outRead_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup = {sizeof startup};
        startup.dwFlags = STARTF_USESTDHANDLES;
        // The test's own standard input is passed on unchanged.
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = outWrite;
        startup.hStdError = errWrite;
        std::wstring program = JoinPath(testsupport::ExeDirectory(), L"Vistrel.exe");
        // The program path is quoted so a space in the directory does not split it; the arguments
        // follow as given.
        std::wstring line = L"\"" + program + L"\" " + arguments;
        // Handle inheritance must be on for STARTF_USESTDHANDLES to pass the pipes; the working
        // directory is the test executable's.
        BOOL made = CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                   testsupport::ExeDirectory().c_str(), &startup, &info_);
        // The test's copies of the write ends are closed, even when CreateProcessW failed. Once
        // the child exits, no writer is left and DrainPipe sees the end of data.
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        return made != FALSE;
    }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD Wait(DWORD timeoutMs = kRunMs) {
        // STILL_ACTIVE is what the caller gets when the process did not end within the time-out.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }
    bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD ProcessId() const { return info_.dwProcessId; }
    // After the end: what it wrote.
    std::string Out() { return outRead_ ? DrainPipe(outRead_) : std::string(); }
    std::string Err() { return DrainPipe(errRead_); }

private:
    PROCESS_INFORMATION info_ = {};
    HANDLE outRead_ = nullptr;
    HANDLE errRead_ = nullptr;
};

// The records of a saved file by name, split into messages and return values.
struct SavedCounts {
    // Counts per NameKey of the message records and the return-value records, plus the number of
    // all records.
    std::map<std::wstring, int> sent;
    std::map<std::wstring, int> returns;
    int records = 0;
};

// The name a record uses for WM_USER plus an offset: offset 1, message 0x401, gives "WM_USER + 1".
std::wstring UserName(unsigned offset) { return L"WM_USER + " + std::to_wstring(offset); }

// A record's name starts with the message's name (the decoder may add the number after it).
std::wstring NameKey(const std::wstring& name) {
    // A name that begins with "WM_USER + 12" is cut to just that, whatever follows it; any other
    // name is returned whole.
    std::wsmatch match;
    static const std::wregex user(L"^WM_USER \\+ [0-9]+");
    return std::regex_search(name, match, user) ? match.str() : name;
}

// Expects a "messages" root with "message" children, each holding a "name" child. A "return-value"
// attribute marks a return record. A non-empty Problem fails the test but still counts what was
// read.
SavedCounts ReadSavedXml(const std::wstring& path) {
    SavedCounts counts;
    std::unique_ptr<XmlDocument> document = LoadXmlFile(path.c_str());
    EXPECT_TRUE(document) << "no XML in " << Narrow(path);
    if (!document) return counts;
    EXPECT_EQ(document->Problem().GetLength(), 0) << Narrow(document->Problem().c_str());
    XmlNode* root = document->FindChild(L"messages");
    EXPECT_TRUE(root);
    if (!root) return counts;
    for (size_t index = 0; index < root->ChildCount(); ++index) {
        XmlNode* message = root->ChildAt(index);
        if (message->Name() != WString(L"message")) continue;
        ++counts.records;
        XmlNode* name = message->FindChild(L"name");
        EXPECT_TRUE(name);
        if (!name) continue;
        std::wstring key = NameKey(name->Text().c_str());
        ++(message->GetAttribute(L"return-value") ? counts.returns : counts.sent)[key];
    }
    return counts;
}

// "\tNAME\r\n" starts a message, "\tNAME\tReturn value\r\n" a return value;
// the record's other lines start with two tabs.
SavedCounts ReadSavedText(const std::wstring& path) {
    SavedCounts counts;
    std::wstring text = testsupport::Widen(testsupport::ReadFileBytes(path));
    // rfind from position 0 returning 0 means the text starts with the header line.
    EXPECT_EQ(text.rfind(L"Window messages created by Vistrel\r\n", 0), 0u);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L"\r\n", at);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(at, end - at);
        // Skips CR LF; on a last line without one, end is the text size, so at goes past it and
        // the loop stops.
        at = end + 2;
        // Lines that are too short, do not start with a tab, or start with two tabs (a record's
        // other lines) are not records.
        if (line.size() < 2 || line[0] != L'\t' || line[1] == L'\t') continue;
        ++counts.records;
        const std::wstring returnMark = L"\tReturn value";
        // "\tWM_USER + 1\tReturn value" ends with the mark, so the name is taken between the
        // leading tab and the mark: "WM_USER + 1".
        bool isReturn = line.size() > returnMark.size() &&
                        line.compare(line.size() - returnMark.size(), returnMark.size(), returnMark) == 0;
        std::wstring name = line.substr(1, isReturn ? line.size() - 1 - returnMark.size() : std::wstring::npos);
        ++(isReturn ? counts.returns : counts.sent)[NameKey(name)];
    }
    return counts;
}

// "Captured N records, M lost, into FILE" and a line break.
bool ReadSummary(const std::string& out, int& records, int& lost, std::string& file) {
    std::smatch match;
    static const std::regex summary("^Captured ([0-9]+) records, ([0-9]+) lost, into (.+)\r\n$");
    // regex_match must cover the whole output, so exactly one line ending in CR LF is accepted.
    // "Captured 10 records, 0 lost, into X\r\n" gives 10, 0 and X.
    if (!std::regex_match(out, match, summary)) return false;
    records = std::stoi(match[1]);
    lost = std::stoi(match[2]);
    file = match[3];
    return true;
}

// Each test gets a helper process that makes target windows on request, an empty temporary folder
// and a mark in the program log.
class CmdCaptureRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved filters are forgotten before and after each test, so a class filter saved by one
        // test hides nothing in another.
        VistrelProcess::ForgetMessageFilters();
        folder_ = testsupport::MakeTempFolder(L"cmdcapture");
        logStart_ = testsupport::ReadFileBytes(VistrelProcess::LogPath()).size();
        ASSERT_TRUE(helper_.Start(JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        // The helper's first line says it is ready; no command is sent before it, waiting at most
        // 10 seconds.
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
    }
    void TearDown() override {
        if (helper_.Running()) {
            // Asked to quit first; killed only when it has not ended within 5 seconds.
            helper_.Ask("quit");
            if (!helper_.Wait(5000)) helper_.Kill();
        }
        VistrelProcess::ForgetMessageFilters();
        testsupport::DeleteFolderTree(folder_);
    }

    // "create NAME" makes a top-level window, and "child HEX NAME" makes a child of the given
    // parent; the helper answers with the new handle in hex.
    HWND CreateTarget(const std::string& className, HWND parent = nullptr) {
        std::string command = parent ? "child " + testsupport::HexOf(parent) + " " + className : "create " + className;
        return testsupport::WindowFromHex(helper_.Ask(command));
    }
    std::string Hex(HWND window) { return testsupport::HexOf(window); }
    std::wstring WideHex(HWND window) { return testsupport::Widen(Hex(window)); }
    std::wstring File(const wchar_t* name) { return JoinPath(folder_, name); }
    void Send(HWND window, unsigned firstMessage, unsigned count) {
        char first[16];
        // The helper takes the first message in hex without 0x, so 0x401 is sent as "401"; up to
        // 60 seconds are allowed for long ranges.
        sprintf(first, "%x", firstMessage);
        ASSERT_EQ(helper_.Ask("sendrange " + Hex(window) + " " + first + " " + std::to_string(count), 60000), "ok");
    }

    // The capture has added its watches once it says so in the log; a
    // command to the helper after that runs after the helper's window took
    // the add message (both wait in the same queue, in order).
    bool WaitUntilWatching(const std::wstring& outFile, CaptureProcess& capture, DWORD timeoutMs = 20000) {
        // The text logged by StartWatching once every watch is added: "into PATH started".
        std::string line = "into " + Narrow(outFile) + " started";
        // Checked every 50 ms; a capture that exits early also ends the wait, so a failed start
        // does not use up the whole time-out.
        bool started = testsupport::PumpUntil(
            [&] { return FileFrom(VistrelProcess::LogPath(), logStart_).find(line) != std::string::npos ||
                         !capture.Running(); },
            timeoutMs, 50);
        // The ping round trip puts the helper past the add message before the test sends anything.
        return started && capture.Running() && helper_.Ask("ping") == "pong";
    }

    std::wstring folder_;
    size_t logStart_ = 0;
    testsupport::HelperProcess helper_;
};

// Each offset must appear exactly once as a message and once as a return value. A missing name
// counts as 0 without being added to the const maps.
void ExpectUserMessages(const SavedCounts& counts, unsigned first, unsigned count) {
    for (unsigned offset = first; offset < first + count; ++offset) {
        EXPECT_EQ(counts.sent.count(UserName(offset)) ? counts.sent.at(UserName(offset)) : 0, 1)
            << Narrow(UserName(offset)) << " as a message";
        EXPECT_EQ(counts.returns.count(UserName(offset)) ? counts.returns.at(UserName(offset)) : 0, 1)
            << Narrow(UserName(offset)) << " as a return value";
    }
}

// The CSV file is read back by Python's csv module (cmdcapture_csv_test.sh).
const wchar_t kCsvForPython[] = L"cmdcapture_saved.csv";

// One target and one capture per file type, each running its full two seconds.
TEST_F(CmdCaptureRun, WritesEachFormatForATwoSecondCapture) {
    const wchar_t* kFiles[] = {L"two-seconds.xml", L"two-seconds.txt", L"two-seconds.log", kCsvForPython};
    HWND target = CreateTarget("CmdCaptureFormats");
    ASSERT_TRUE(target);
    for (const wchar_t* name : kFiles) {
        SCOPED_TRACE(Narrow(name));
        // A pointer comparison: true only for the entry that is kCsvForPython itself.
        bool forPython = name == kCsvForPython;
        // The CSV file is written beside the test executable, where it is read back after this
        // test; the other files go to the temporary folder.
        std::wstring out = forPython ? JoinPath(testsupport::ExeDirectory(), name) : File(name);
        DeleteFileW(out.c_str());
        CaptureProcess capture;
        // The handle is given in its 0x form here; other tests give it without the prefix.
        ASSERT_TRUE(capture.Start(L"--capture 0x" + WideHex(target) + L" --out \"" + out + L"\" --seconds 2"));
        DWORD started = GetTickCount();
        // Messages sent before the watch is added would not be recorded, so sending waits for the
        // log line.
        ASSERT_TRUE(WaitUntilWatching(out, capture));
        Send(target, 0x401, 5);
        ASSERT_EQ(capture.Wait(), 0u) << capture.Err();
        // The capture ran its two seconds, though the target stayed.
        EXPECT_GE(GetTickCount() - started, 2000u);
        EXPECT_TRUE(IsWindow(target));
        int records = 0, lost = 0;
        std::string file;
        std::string summary = capture.Out();
        ASSERT_TRUE(ReadSummary(summary, records, lost, file)) << summary;
        EXPECT_EQ(file, Narrow(out));
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(capture.Err(), "");
        if (forPython) {
            // Only the file's first bytes are checked here: the UTF-8 byte order mark and the
            // header's first column.
            EXPECT_EQ(testsupport::ReadFileBytes(out).rfind("\xEF\xBB\xBFSequence,", 0), 0u);
            continue;
        }
        // .xml files go to the XML reader; .txt and .log files go to the text reader.
        SavedCounts counts = std::wstring(name).find(L".xml") != std::wstring::npos ? ReadSavedXml(out)
                                                                                     : ReadSavedText(out);
        // The summary's count is what was written after filtering, so it must equal the records
        // found in the file.
        EXPECT_EQ(counts.records, records) << "the summary counts the records of the file";
        ExpectUserMessages(counts, 1, 5);
    }
}

TEST_F(CmdCaptureRun, ClassTargetWaitsForItsWindowToAppear) {
    std::wstring out = File(L"later.xml");
    CaptureProcess capture;
    // --until-exit with --seconds 30: the class wait is bounded by the 30 seconds, and the capture
    // ends when the window goes.
    ASSERT_TRUE(capture.Start(L"--capture class:CmdCaptureLater --out \"" + out + L"\" --seconds 30 --until-exit"));
    testsupport::PumpFor(1500);
    // After 1.5 seconds with no window of the class, the capture must still be waiting rather than
    // have exited with code 3.
    ASSERT_TRUE(capture.Running()) << "it waits for the window: " << capture.Err();
    HWND target = CreateTarget("CmdCaptureLater");
    ASSERT_TRUE(target);
    ASSERT_TRUE(WaitUntilWatching(out, capture));
    Send(target, 0x401, 3);
    // The window goes: the capture ends long before its 30 seconds.
    ASSERT_EQ(helper_.Ask("destroy " + Hex(target)), "ok");
    // Only 10 of the 30 seconds are allowed, so a capture ended by its time limit instead of the
    // window's end would fail the test.
    ASSERT_EQ(capture.Wait(10000), 0u) << capture.Err();
    ExpectUserMessages(ReadSavedXml(out), 1, 3);
}

// Every window of the process, top-level and child, until the process ends;
// the summary line goes to a file.
TEST_F(CmdCaptureRun, ProcessTargetCapturesEveryWindowUntilTheProcessEnds) {
    // A top-level window and a child of it, both in the helper process, so one pid target must
    // cover both.
    HWND top = CreateTarget("CmdCapturePidTop");
    HWND child = CreateTarget("CmdCapturePidChild", top);
    ASSERT_TRUE(top && child);
    std::wstring out = File(L"process.txt");
    std::wstring summaryFile = File(L"summary.txt");
    CaptureProcess capture;
    // Standard output goes to summaryFile, so the summary is checked as a redirected file rather
    // than a pipe.
    ASSERT_TRUE(capture.Start(L"--capture pid:" + std::to_wstring(helper_.ProcessId()) + L" --out \"" + out +
                                  L"\" --until-exit",
                              summaryFile));
    ASSERT_TRUE(WaitUntilWatching(out, capture));
    Send(top, 0x401, 2);
    // The child's range starts at 0x501, WM_USER plus 0x101, which gives the second
    // ExpectUserMessages call below.
    Send(child, 0x501, 2);
    // Quitting the helper removes all its windows, and the capture ends through its check that any
    // target is left.
    helper_.Ask("quit");
    ASSERT_TRUE(helper_.Wait(5000));
    ASSERT_EQ(capture.Wait(10000), 0u) << capture.Err();
    SavedCounts counts = ReadSavedText(out);
    ExpectUserMessages(counts, 1, 2);
    ExpectUserMessages(counts, 0x101, 2);
    int records = 0, lost = 0;
    std::string file;
    std::string summary = testsupport::ReadFileBytes(summaryFile);
    ASSERT_TRUE(ReadSummary(summary, records, lost, file)) << summary;
    EXPECT_EQ(records, counts.records);
    EXPECT_EQ(file, Narrow(out));
}

// The helper sends a known number of messages and ends at once: the file
// holds every one of them, with its return value.
TEST_F(CmdCaptureRun, TargetThatEndsLeavesEveryRecordInTheFile) {
    // Many more messages than the other tests send, so records still queued when the target ends
    // are part of what is checked.
    const unsigned kMessages = 300;
    HWND target = CreateTarget("CmdCaptureEnding");
    ASSERT_TRUE(target);
    std::wstring out = File(L"ending.xml");
    std::wstring summaryFile = File(L"summary.txt");
    CaptureProcess capture;
    ASSERT_TRUE(capture.Start(L"--capture " + WideHex(target) + L" --out \"" + out + L"\" --until-exit", summaryFile));
    ASSERT_TRUE(WaitUntilWatching(out, capture));
    // Both commands are written without waiting for replies: the helper sends and quits at once,
    // and the capture must still file every message it saw.
    helper_.WriteLine("sendrange " + Hex(target) + " 401 " + std::to_string(kMessages));
    helper_.WriteLine("quit");
    // Up to 30 seconds for the helper to send all 300 messages and end.
    ASSERT_TRUE(helper_.Wait(30000));
    ASSERT_EQ(capture.Wait(), 0u) << capture.Err();
    SavedCounts counts = ReadSavedXml(out);
    ExpectUserMessages(counts, 1, kMessages);
    int records = 0, lost = 0;
    std::string file;
    std::string summary = testsupport::ReadFileBytes(summaryFile);
    ASSERT_TRUE(ReadSummary(summary, records, lost, file)) << summary;
    EXPECT_EQ(records, counts.records);
    // No message may be counted as lost, even though the target ended right after sending.
    EXPECT_EQ(lost, 0);
}

// The class's saved filter leaves out what a message view of the class
// would hide; --no-filter writes everything.
TEST_F(CmdCaptureRun, SavedFilterOfTheClassAppliesUnlessNoFilter) {
    HWND target = CreateTarget("CmdCaptureFiltered");
    ASSERT_TRUE(target);
    MessageViewFilter filter;
    // 0x402 is WM_USER + 2, the middle of the three messages sent below.
    filter.hiddenMessages.Add(0x402);
    // Saved before the capture starts, since the capture reads each class's filter only once,
    // before watching.
    ASSERT_TRUE(SaveMessageFilter(FilterFilePath(L"CmdCaptureFiltered"), filter));
    struct Case {
        const wchar_t* file;
        const wchar_t* option;
        int hiddenOnes;
    };
    // hiddenOnes is how many WM_USER + 2 records each file must hold: none when the filter
    // applies, one with --no-filter.
    for (const Case& c : {Case{L"filtered.xml", L"", 0}, Case{L"unfiltered.xml", L" --no-filter", 1}}) {
        SCOPED_TRACE(Narrow(c.file));
        std::wstring out = File(c.file);
        CaptureProcess capture;
        ASSERT_TRUE(capture.Start(L"--capture " + WideHex(target) + L" --out \"" + out + L"\" --seconds 2" + c.option));
        ASSERT_TRUE(WaitUntilWatching(out, capture));
        Send(target, 0x401, 3);
        ASSERT_EQ(capture.Wait(), 0u) << capture.Err();
        SavedCounts counts = ReadSavedXml(out);
        EXPECT_EQ(counts.sent[UserName(1)], 1);
        EXPECT_EQ(counts.sent[UserName(3)], 1);
        // The filter removes both the message and its return value.
        EXPECT_EQ(counts.sent[UserName(2)], c.hiddenOnes);
        EXPECT_EQ(counts.returns[UserName(2)], c.hiddenOnes);
    }
}

// Each documented exit code but 0 (the tests above), from a real run, with
// its reason on standard error and nothing on standard output.
TEST_F(CmdCaptureRun, ExitCodesAndReasons) {
    HWND target = CreateTarget("CmdCaptureCodes");
    ASSERT_TRUE(target);
    std::wstring good = L"\"" + File(L"codes.xml") + L"\"";
    std::wstring hex = WideHex(target);
    struct Case {
        std::wstring arguments;
        DWORD code;
        const char* reasonPart;
    };
    // --seconds 1 keeps the not-found cases short. pid:4000000000 still fits 32 bits, so it passes
    // parsing and fails only at the window lookup. The missing folder makes the check for a
    // writable file fail before any capture.
    const Case kCases[] = {
        {L"--capture", 2, "Usage: Vistrel.exe --capture TARGET --out FILE"},
        {L"--capture " + hex + L" --out \"" + File(L"codes.bin") + L"\"", 2, "must end in .xml, .txt, .log or .csv"},
        {L"--capture " + hex + L" --out " + good + L" --seconds x", 2, "--seconds needs a whole number"},
        {L"--capture 0x7ffe0 --out " + good + L" --seconds 1", 3, "no window found for window 0x7ffe0"},
        {L"--capture class:CmdCaptureNoSuchClass --out " + good + L" --seconds 1", 3,
         "no window found for class:CmdCaptureNoSuchClass"},
        {L"--capture pid:4000000000 --out " + good + L" --seconds 1", 3, "no window found for pid:4000000000"},
        {L"--capture " + hex + L" --out \"" + File(L"no-such-folder\\codes.xml") + L"\" --seconds 1", 4,
         "the messages cannot be written to"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Narrow(c.arguments));
        CaptureProcess capture;
        ASSERT_TRUE(capture.Start(c.arguments));
        EXPECT_EQ(capture.Wait(), c.code);
        // Every failure leaves standard output empty; only the summary of a written capture goes
        // there.
        EXPECT_EQ(capture.Out(), "");
        std::string error = capture.Err();
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
    // No case may leave codes.xml behind, including those that end before or during the search for
    // the target.
    EXPECT_EQ(GetFileAttributesW(File(L"codes.xml").c_str()), INVALID_FILE_ATTRIBUTES) << "a file was written";
}

// A close request to the capture's hidden window, or the end of the session,
// ends it early with the file written. (Ctrl+C takes the close request's way;
// Wine here refuses GenerateConsoleCtrlEvent, so a test cannot press it.)
TEST_F(CmdCaptureRun, CloseRequestsEndTheCaptureWithTheFileWritten) {
    HWND target = CreateTarget("CmdCaptureClosed");
    ASSERT_TRUE(target);
    struct Case {
        const wchar_t* file;
        UINT message;
        const char* logged;
    };
    for (const Case& c : {Case{L"closed.xml", WM_CLOSE, "Command-line capture ends: it was asked to close"},
                          Case{L"session.xml", WM_QUERYENDSESSION, "Command-line capture ends: the session ends"}}) {
        SCOPED_TRACE(Narrow(c.file));
        std::wstring out = File(c.file);
        CaptureProcess capture;
        ASSERT_TRUE(capture.Start(L"--capture " + WideHex(target) + L" --out \"" + out + L"\" --seconds 120"));
        ASSERT_TRUE(WaitUntilWatching(out, capture));
        Send(target, 0x401, 2);
        // The hidden window is found by its class among the capture process's top-level windows;
        // there must be exactly one.
        std::vector<HWND> hidden = TopLevelWindowsOf(capture.ProcessId(), L"Vistrel-capture");
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_FALSE(IsWindowVisible(hidden[0])) << "the capture shows no window";
        DWORD_PTR answer = 0;
        if (c.message == WM_CLOSE) {
            PostMessageW(hidden[0], WM_CLOSE, 0, 0);
        } else {
            // Finish runs before the handler answers TRUE, so when the send returns the file has
            // already been written.
            ASSERT_TRUE(SendMessageTimeoutW(hidden[0], WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
            EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
        }
        ASSERT_EQ(capture.Wait(10000), 0u) << capture.Err();
        ExpectUserMessages(ReadSavedXml(out), 1, 2);
        EXPECT_NE(FileFrom(VistrelProcess::LogPath(), logStart_).find(c.logged), std::string::npos);
        // The log mark moves past this case's lines, so the next case searches only its own.
        logStart_ = testsupport::ReadFileBytes(VistrelProcess::LogPath()).size();
    }
}

// The single-instance rule is the interactive program's: a running Vistrel
// does not stop a capture, and a capture does not stop Vistrel from starting.
TEST_F(CmdCaptureRun, RunsBesideAnInteractiveVistrelEitherWayRound) {
    HWND target = CreateTarget("CmdCaptureBeside");
    ASSERT_TRUE(target);
    {
        VistrelProcess interactive;
        // First order: an interactive Vistrel is running before the capture starts.
        ASSERT_TRUE(interactive.StartAndWaitForFrame());
        std::wstring out = File(L"beside.xml");
        CaptureProcess capture;
        ASSERT_TRUE(capture.Start(L"--capture " + WideHex(target) + L" --out \"" + out + L"\" --seconds 2"));
        ASSERT_TRUE(WaitUntilWatching(out, capture));
        Send(target, 0x401, 2);
        ASSERT_EQ(capture.Wait(), 0u) << capture.Err();
        ExpectUserMessages(ReadSavedXml(out), 1, 2);
        EXPECT_TRUE(IsWindow(interactive.Frame())) << "the capture closed the interactive Vistrel";
        PostMessageW(interactive.Frame(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(interactive.WaitForExit(15000));
    }
    // Second order: the capture runs first, with 60 seconds so that it outlives the interactive
    // start, and is then ended by a close request.
    std::wstring out = File(L"first.xml");
    CaptureProcess capture;
    ASSERT_TRUE(capture.Start(L"--capture " + WideHex(target) + L" --out \"" + out + L"\" --seconds 60"));
    ASSERT_TRUE(WaitUntilWatching(out, capture));
    VistrelProcess interactive;
    EXPECT_TRUE(interactive.StartAndWaitForFrame()) << "Vistrel did not start beside a capture";
    if (interactive.Frame()) {
        PostMessageW(interactive.Frame(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(interactive.WaitForExit(15000));
    }
    std::vector<HWND> hidden = TopLevelWindowsOf(capture.ProcessId(), L"Vistrel-capture");
    ASSERT_EQ(hidden.size(), 1u);
    PostMessageW(hidden[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(capture.Wait(10000), 0u) << capture.Err();
    // The close request still leaves the file written.
    EXPECT_NE(GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
}
}  // namespace
