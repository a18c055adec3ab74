/*
 * Binds the diagnostic log and directs its lines into a new temporary folder that the destructor
 * removes. Text reads those lines back.
 */
#include "LogCapture.h"
#include "DiagLog.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace testsupport;

LogCapture::LogCapture() : folder_(MakeTempFolder(L"logcapture")), path_(JoinPath(folder_, L"test.log")) {
    EXPECT_TRUE(DiagLogBindFromFolder(ExeDirectory().c_str()));
    // Looks up an export of log.dll by ordinal and calls it with the narrowed path, as the DiagLog
    // tests do.
    auto open = reinterpret_cast<void(__cdecl*)(const char*)>(
        GetProcAddress(GetModuleHandleW(L"log.dll"), MAKEINTRESOURCEA(2)));
    EXPECT_NE(nullptr, open);
    if (open) open(Narrow(path_).c_str());
}

LogCapture::~LogCapture() { DeleteFolderTree(folder_); }

std::string LogCapture::Text() const { return ReadFileBytes(path_); }
