// Vistrel started from the unpacked x64 zip, in a folder that holds nothing
// else of the suite, captures a helper window's messages: the zip is complete
// and the hook library, mapped into the helper of another folder, finds what
// it needs beside itself.
#include <windows.h>
#include <psapi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ReleaseFolders.h"
#include "RemoteMessageView.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::HelperProcess;

namespace {
const UINT kExitCommand = 57665;

// Paths of the modules mapped into a process.
std::vector<std::wstring> ModulePaths(HANDLE process) {
    HMODULE modules[512];
    DWORD needed = 0;
    std::vector<std::wstring> paths;
    if (!EnumProcessModules(process, modules, sizeof modules, &needed)) return paths;
    for (DWORD index = 0; index < needed / sizeof(HMODULE) && index < 512; ++index) {
        wchar_t path[MAX_PATH] = {};
        if (GetModuleFileNameExW(process, modules[index], path, MAX_PATH)) paths.push_back(path);
    }
    return paths;
}

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }
}  // namespace

TEST(UnpackedRelease, VistrelCapturesAHelperWindow) {
    std::wstring folder = ReleaseSetting("RELEASE_X64_DIR");
    ASSERT_FALSE(folder.empty()) << "RELEASE_X64_DIR is not set";
    ASSERT_NE(GetFileAttributesW(testsupport::JoinPath(folder, L"Vistrel.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    // The helper lies in a folder of its own, without any DLL of the suite.
    ASSERT_EQ(GetFileAttributesW(testsupport::JoinPath(testsupport::ExeDirectory(), L"log.dll").c_str()),
              INVALID_FILE_ATTRIBUTES);

    HelperProcess helper;
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 60000));
    HWND target = testsupport::WindowFromHex(helper.Ask("create ReleaseTarget Release target", 30000));
    ASSERT_NE(target, nullptr);
    std::string hex = testsupport::HexOf(target);
    helper.Ask("move " + hex + " 900 700 300 200", 30000);

    VistrelProcess vistrel;
    ASSERT_TRUE(vistrel.StartIn(folder, L"--messages " + testsupport::Widen(hex)));
    HWND frame = vistrel.WaitForFrame(60000);
    ASSERT_NE(frame, nullptr) << "Vistrel showed no main window";
    RemoteMessageView view(frame, target, 30000);
    ASSERT_TRUE(view.Valid()) << "no message view opened for the helper's window";

    // The watch starts when the helper's thread takes Vistrel's add message;
    // a title change is sent again until its row shows.
    bool captured = false;
    for (int attempt = 0; attempt < 100 && !captured; ++attempt) {
        helper.Ask("settext " + hex + " Shipped title " + std::to_string(attempt), 30000);
        captured = view.Shows(L"WM_SETTEXT", 300);
    }
    EXPECT_TRUE(captured) << "no WM_SETTEXT row; the view shows:\n" << testsupport::Narrow(view.Text());

    // The hook library in the helper is the zip's own, and so is every
    // component it bound, whatever the helper's own folder holds.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, helper.ProcessId());
    ASSERT_NE(process, nullptr);
    bool hookMapped = false;
    for (const std::wstring& path : ModulePaths(process)) {
        std::wstring name = FileNameOf(path);
        if (lstrcmpiW(name.c_str(), L"VistrelHookU.dll") == 0) hookMapped = true;
        if (lstrcmpiW(name.c_str(), L"VistrelHookU.dll") == 0 || lstrcmpiW(name.c_str(), L"log.dll") == 0) {
            EXPECT_EQ(lstrcmpiW(FolderOf(path).c_str(), folder.c_str()), 0) << testsupport::Narrow(path);
        }
    }
    CloseHandle(process);
    EXPECT_TRUE(hookMapped) << "the hook library is not mapped into the helper";

    PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    EXPECT_TRUE(vistrel.WaitForExit(30000)) << "Vistrel did not end";
    helper.Ask("quit", 30000);
    EXPECT_TRUE(helper.Wait(30000));
}
