#include "DiagLog.h"
#include "LogThrottle.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace testsupport;

TEST(DiagLog, DropsLinesUntilBoundThenWritesThroughTheLogComponent) {
    DiagLog(L"dropped: nothing is bound yet %d", 1);  // must not fail
    ASSERT_TRUE(DiagLogBindFromFolder(ExeDirectory().c_str()));
    std::wstring folder = MakeTempFolder(L"diaglog");
    std::wstring path = JoinPath(folder, L"diag.log");
    auto open = reinterpret_cast<void(__cdecl*)(const char*)>(
        GetProcAddress(GetModuleHandleW(L"log.dll"), MAKEINTRESOURCEA(2)));
    ASSERT_NE(nullptr, open);
    open(Narrow(path).c_str());
    DiagLog(L"Attached to process %s (%d%%)", L"C:\\x.exe", 50);
    DiagLogText("crash line");
    std::string text = ReadFileBytes(path);
    EXPECT_NE(std::string::npos, text.find("Attached to process C:\\x.exe (50%)\r\n"));
    EXPECT_NE(std::string::npos, text.find("crash line\r\n"));
    EXPECT_EQ(std::string::npos, text.find("dropped"));
    DeleteFolderTree(folder);
}

// A line that could come with every message of a busy program is written at
// most once per interval and says how often it came since the line before.
TEST(DiagLog, ThrottledLineComesOncePerIntervalWithItsCount) {
    std::wstring folder = MakeTempFolder(L"throttle");
    std::wstring path = JoinPath(folder, L"diag.log");
    ASSERT_TRUE(DiagLogBindFromFolder(ExeDirectory().c_str()));
    auto open = reinterpret_cast<void(__cdecl*)(const char*)>(
        GetProcAddress(GetModuleHandleW(L"log.dll"), MAKEINTRESOURCEA(2)));
    ASSERT_NE(nullptr, open);
    open(Narrow(path).c_str());
    LogThrottle throttle(300);
    for (int i = 0; i < 1000; ++i) DiagLogThrottled(throttle, L"Storm line");
    Sleep(350);
    DiagLogThrottled(throttle, L"Storm line");
    Sleep(350);
    DiagLogThrottled(throttle, L"Storm line");
    std::string text = ReadFileBytes(path);
    auto count = [&](const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(3u, count("Storm line")) << text;
    EXPECT_EQ(2u, count("Storm line\r\n")) << text;  // the first, and the last that stands for itself
    EXPECT_EQ(1u, count("Storm line (1000 times since the last line)\r\n")) << text;
    DiagLogRelease();
    DiagLog(L"Storm line after the release");  // unbound: dropped, never a fault
    EXPECT_EQ(std::string::npos, ReadFileBytes(path).find("after the release"));
    DeleteFolderTree(folder);
}
