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
#include "TestSupport.h"

using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
const UINT kExitCommand = 57665;

struct FrameSearch {
    DWORD processId;
    HWND frame;
};

BOOL CALLBACK FindFrame(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<FrameSearch*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (processId == search->processId && wcscmp(className, L"Vistrel-main") == 0 && IsWindowVisible(window)) {
        search->frame = window;
        return FALSE;
    }
    return TRUE;
}

// The message view: a "Vistrel-view" in a frame titled "Messages ...", once its list shows.
BOOL CALLBACK FindMessageView(HWND window, LPARAM param) {
    wchar_t className[64] = {}, frameTitle[128] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(GetParent(window), frameTitle, 128);
    if (wcscmp(className, L"Vistrel-view") == 0 && wcsncmp(frameTitle, L"Messages ", 9) == 0 &&
        IsWindowVisible(GetDlgItem(window, 1))) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

// The view reports its rows as its text, one per line.
std::wstring ViewText(HWND view) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(view, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 10000,
                        &copied);
    text.resize(copied);
    return text;
}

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

class ReleaseVistrel {
public:
    ~ReleaseVistrel() {
        if (info_.hProcess) {
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
            CloseHandle(info_.hProcess);
            CloseHandle(info_.hThread);
        }
    }
    bool Start(const std::wstring& folder, const std::wstring& arguments) {
        std::wstring command = L"\"" + testsupport::JoinPath(folder, L"Vistrel.exe") + L"\" " + arguments;
        STARTUPINFOW startup = {sizeof startup};
        return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                              &info_) != FALSE;
    }
    HWND WaitForFrame() {
        FrameSearch search = {info_.dwProcessId, nullptr};
        PumpUntil(
            [&] {
                EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
                return search.frame || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
            },
            60000);
        return search.frame;
    }
    bool WaitForExit(DWORD timeoutMs) { return WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION info_ = {};
};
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

    ReleaseVistrel vistrel;
    ASSERT_TRUE(vistrel.Start(folder, L"--messages " + testsupport::Widen(hex)));
    HWND frame = vistrel.WaitForFrame();
    ASSERT_NE(frame, nullptr) << "Vistrel showed no main window";
    HWND view = nullptr;
    PumpUntil([&] { EnumChildWindows(frame, FindMessageView, reinterpret_cast<LPARAM>(&view)); return view != nullptr; },
              30000);
    ASSERT_NE(view, nullptr) << "no message view opened for the helper's window";

    // The watch starts when the helper's thread takes Vistrel's add message;
    // a title change is sent again until its row shows.
    bool captured = false;
    for (int attempt = 0; attempt < 100 && !captured; ++attempt) {
        helper.Ask("settext " + hex + " Shipped title " + std::to_string(attempt), 30000);
        captured = PumpUntil([&] { return ViewText(view).find(L"WM_SETTEXT") != std::wstring::npos; }, 300);
    }
    EXPECT_TRUE(captured) << "no WM_SETTEXT row; the view shows:\n" << testsupport::Narrow(ViewText(view));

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
