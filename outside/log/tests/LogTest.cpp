/*
 * Loads the log library, binds its entries by ordinal, and checks the file it writes. The areas
 * covered are the stamped line shape, UTF-8 paths and text, over-long input that gets cut, writes
 * from another library's entry point, the no-wait entry while the append mutex is held, and two
 * processes appending at once. Each test works in a fresh temporary folder from LogTest and reads
 * the file back through Lines, matching each line against kLineShape.
 */
#include "LogApi.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

using namespace testsupport;

namespace {
struct LogEntries {
    LogWriteTextFn writeText;
    LogOpenFn open;
    LogWriteFormatFn writeFormat;
};

// The module is not freed here, so later calls to GetModuleHandleW(L"log.dll") find it, and any
// entry that is not found comes back null.
LogEntries BindByOrdinal(const wchar_t* file = L"log.dll") {
    HMODULE log = LoadLibraryW(file);
    EXPECT_NE(nullptr, log);
    return {reinterpret_cast<LogWriteTextFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogWriteTextOrdinal))),
            reinterpret_cast<LogOpenFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogOpenOrdinal))),
            reinterpret_cast<LogWriteFormatFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogWriteFormatOrdinal)))};
}

// Splits on '\n' and drops the '\r' of each "\r\n" ending; a final line end adds no empty line.
std::vector<std::string> Lines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFileBytes(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "YYYY-MM-DD HH:MM:SS.mmm pid N tid N text"
const std::regex kLineShape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} pid (\d+) tid \d+ (.*))");

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test keeps lines from an earlier test out of the count.
        folder_ = MakeTempFolder(L"logtest");
        path_ = JoinPath(folder_, L"Vistrel.log");
    }
    void TearDown() override { DeleteFolderTree(folder_); }
    std::wstring folder_, path_;
};
}  // namespace

TEST_F(LogTest, BindsByOrdinalAndWritesStampedLines) {
    // The log's path is shared by every process that has this copy of the
    // component loaded; a hooked program of an earlier run may still hold
    // the one beside the programs, with a path named. A copy of our own
    // starts with none, as the first program of a session does.
    std::wstring fresh = JoinPath(folder_, L"log.dll");
    // The copy at a new path has its own shared section, so its path starts empty and the first
    // line is held as pending.
    ASSERT_TRUE(CopyFileW(JoinPath(ExeDirectory(), L"log.dll").c_str(), fresh.c_str(), FALSE));
    LogEntries log = BindByOrdinal(fresh.c_str());
    ASSERT_TRUE(log.writeText && log.open && log.writeFormat);
    log.writeFormat(L"before the file was named");  // kept, then written at the first line after opening
    log.open(Narrow(path_).c_str());
    log.writeFormat(L"New watcher window %08x and %s and %S", 0x1234u, L"wide", "narrow");
    log.writeText("fault reason text");
    log.writeFormat(L"Window watcher is invalid\n");  // its own line end is not doubled

    std::vector<std::string> lines = Lines(path_);
    // The pending line is flushed ahead of the first line written after LogOpen, so all four lines
    // arrive in order.
    ASSERT_EQ(4u, lines.size());
    const char* expected[] = {"before the file was named", "New watcher window 00001234 and wide and narrow",
                              "fault reason text", "Window watcher is invalid"};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, kLineShape)) << lines[i];
        EXPECT_EQ(std::to_string(GetCurrentProcessId()), match[1].str());
        EXPECT_EQ(expected[i], match[2].str());
    }
    FreeLibrary(GetModuleHandleW(fresh.c_str()));
}

TEST_F(LogTest, NonAsciiTextArrivesAsUtf8) {
    LogEntries log = BindByOrdinal();
    std::wstring unicodePath = JoinPath(folder_, L"\x65E5\x5FD7.log");
    // LogOpen converts the path from UTF-8, so Narrow must give UTF-8 for the file to get this
    // name.
    log.open(Narrow(unicodePath).c_str());
    log.writeFormat(L"class %s", L"gr\xFC\xDF-\x4E2D");
    std::vector<std::string> lines = Lines(unicodePath);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(Narrow(L"class gr\xFC\xDF-\x4E2D")));
}

TEST_F(LogTest, BadCallsNeverFailTheCaller) {
    LogEntries log = BindByOrdinal();
    // Each of these calls returns at its null or empty check before anything is written.
    log.open(nullptr);
    log.open("");
    log.writeText(nullptr);
    log.writeFormat(nullptr);
    std::string huge(100000, 'y');
    log.open(Narrow(path_).c_str());
    log.writeText(huge.c_str());  // cut, never dropped
    std::wstring wideHuge(100000, L'z');
    log.writeFormat(L"%s", wideHuge.c_str());
    std::vector<std::string> lines = Lines(path_);
    ASSERT_EQ(2u, lines.size());
    // When the whole text does not fit, LogWriteText converts only its first kLineUnits/2 = 1024
    // bytes, so 1024 'y' remain. The format entry cuts at kLineUnits, which is 2048 'z'.
    EXPECT_NE(std::string::npos, lines[0].find(std::string(1000, 'y')));
    EXPECT_NE(std::string::npos, lines[1].find(std::string(1000, 'z')));
}

TEST_F(LogTest, WritesFromTheLoaderLock) {
    LogEntries log = BindByOrdinal();
    log.open(Narrow(path_).c_str());
    // The probe writes one line when attached and one when detached, both while the loader lock is
    // held.
    HMODULE probe = LoadLibraryW(L"LogAttachProbe.dll");
    ASSERT_NE(nullptr, probe);
    FreeLibrary(probe);
    std::vector<std::string> lines = Lines(path_);
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("probe attached in process"));
    EXPECT_NE(std::string::npos, lines[1].find("probe detached"));
}

TEST_F(LogTest, NoWaitLineIsWrittenAtOnceWhileAnotherThreadHoldsTheFile) {
    LogEntries log = BindByOrdinal();
    auto writeNoWait = reinterpret_cast<LogWriteFormatNoWaitFn>(
        GetProcAddress(GetModuleHandleW(L"log.dll"), MAKEINTRESOURCEA(kLogWriteFormatNoWaitOrdinal)));
    ASSERT_NE(nullptr, writeNoWait);
    log.open(Narrow(path_).c_str());
    // Another thread appends for as long as this test likes.
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        // This is the same name as the library's append mutex, so holding it blocks every other
        // thread's held append.
        HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Vistrel-log-append");
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(held);
        WaitForSingleObject(release, 30000);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(held, 10000));
    DWORD start = GetTickCount();
    // With a wait of zero the mutex is not obtained, so the line goes through a handle opened just
    // for this write.
    writeNoWait(L"Detached from process %s", L"C:\\x.exe");
    DWORD spent = GetTickCount() - start;
    // The file is read before release, which shows the line was written while the mutex was still
    // held.
    std::vector<std::string> whileHeld = Lines(path_);
    SetEvent(release);
    holder.join();
    CloseHandle(held);
    CloseHandle(release);
    ASSERT_EQ(1u, whileHeld.size());
    EXPECT_NE(std::string::npos, whileHeld[0].find("Detached from process C:\\x.exe"));
    EXPECT_LT(spent, 200u);  // the waiting entry gives the holder 200 ms first
}

TEST_F(LogTest, TwoProcessesAtOnceLoseAndTearNoLine) {
    const int kLines = 1500;
    std::wstring writer = JoinPath(ExeDirectory(), L"LogWriter.exe");
    HelperProcess a, b;
    std::wstring args = L"\"" + path_ + L"\" ";
    // Both writers run at the same time on one file, and each is expected to write kLines lines
    // tagged A or B.
    ASSERT_TRUE(a.Start(writer, args + L"A " + std::to_wstring(kLines)));
    ASSERT_TRUE(b.Start(writer, args + L"B " + std::to_wstring(kLines)));
    ASSERT_TRUE(a.Wait(60000));
    ASSERT_TRUE(b.Wait(60000));
    ASSERT_EQ(0u, a.ExitCode());
    ASSERT_EQ(0u, b.ExitCode());

    std::map<std::string, int> seen;
    std::set<std::string> pids;
    for (const std::string& line : Lines(path_)) {
        std::smatch match;
        // A line mixed with another writer's bytes fails the shape.
        ASSERT_TRUE(std::regex_match(line, match, kLineShape)) << "torn line: " << line;
        pids.insert(match[1].str());
        seen[match[2].str()]++;
    }
    EXPECT_EQ(2u, pids.size());
    // 3000 distinct texts, each seen exactly once, means no line was lost or written twice.
    EXPECT_EQ(size_t(2 * kLines), seen.size());
    for (const char* tag : {"A", "B"}) {
        for (int i = 0; i < kLines; ++i) {
            std::string text = std::string("writer ") + tag + " line " + std::to_string(i) + " of " + std::to_string(kLines);
            EXPECT_EQ(1, seen[text]) << text;
        }
    }
}
