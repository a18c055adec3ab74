#include "DiagLog.h"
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
