// Every command of Vistrel's menus, toolbars and accelerator tables, read
// from the resources compiled into Vistrel.exe (so a new command is tested as
// soon as it has a menu item, button or key), is invoked once on the running
// program with a window selected: none crashes it, none is left unhandled, any
// dialog it opens is closed again, and Vistrel answers afterwards.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "CommandIds.h"
#include "RemoteControls.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "resource.h"

using testsupport::HelperProcess;
using testsupport::Narrow;
using testsupport::PumpUntil;

namespace {
const WORD kToolbarType = 241;  // RT_TOOLBAR

// Commands whose features are being built elsewhere (class watches, the
// style editor): they must not crash Vistrel, but may still say that they are
// not there. An id leaves this list when its feature lands.
const UINT kAwaitingTheirFeature[] = {ID_CLASS_WATCHES, ID_WATCH_WINDOW_CLASS, ID_EDIT_WINDOW_STYLES,
                                      ID_EDIT_WINDOW_EX_STYLES, ID_ENTRY_WATCH_CLASS};

bool AwaitsItsFeature(UINT id) {
    for (UINT waiting : kAwaitingTheirFeature)
        if (waiting == id) return true;
    return false;
}

// Where a command comes from: "menu 1009", "toolbar 1023", "accelerators 1003".
typedef std::map<UINT, std::set<std::wstring>> CommandSources;

void AddMenuCommands(HMENU menu, const std::wstring& source, CommandSources& commands) {
    int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (HMENU popup = GetSubMenu(menu, index)) {
            AddMenuCommands(popup, source, commands);
            continue;
        }
        UINT id = GetMenuItemID(menu, index);
        if (id && id != UINT(-1)) commands[id].insert(source);
    }
}

std::wstring Name(LPCWSTR name) {
    return IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}

struct Enumeration {
    HMODULE program;
    CommandSources* commands;
};

BOOL CALLBACK AddMenu(HMODULE program, LPCWSTR, LPWSTR name, LONG_PTR data) {
    auto* where = reinterpret_cast<Enumeration*>(data);
    HMENU menu = LoadMenuW(program, name);
    if (!menu) return TRUE;
    // The context menus: each sub-menu is a menu of its own place.
    int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        HMENU popup = GetSubMenu(menu, index);
        std::wstring source = L"menu " + Name(name) + L"/" + std::to_wstring(index);
        if (popup) AddMenuCommands(popup, source, *where->commands);
    }
    DestroyMenu(menu);
    return TRUE;
}

const void* ResourceBytes(HMODULE program, LPCWSTR name, LPCWSTR type, DWORD& size) {
    HRSRC found = FindResourceW(program, name, type);
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    size = found ? SizeofResource(program, found) : 0;
    return loaded ? LockResource(loaded) : nullptr;
}

// Each entry: flags, key, command, padding; the last one has flag 0x80.
BOOL CALLBACK AddAccelerators(HMODULE program, LPCWSTR type, LPWSTR name, LONG_PTR data) {
    auto* where = reinterpret_cast<Enumeration*>(data);
    DWORD size = 0;
    const WORD* entry = static_cast<const WORD*>(ResourceBytes(program, name, type, size));
    for (DWORD offset = 0; entry && offset + 8 <= size; offset += 8, entry += 4) {
        (*where->commands)[entry[2]].insert(L"accelerators " + Name(name));
        if (entry[0] & 0x80) break;
    }
    return TRUE;
}

// Version, button width, height, count, then one command per button (0: separator).
BOOL CALLBACK AddToolbar(HMODULE program, LPCWSTR type, LPWSTR name, LONG_PTR data) {
    auto* where = reinterpret_cast<Enumeration*>(data);
    DWORD size = 0;
    const WORD* words = static_cast<const WORD*>(ResourceBytes(program, name, type, size));
    if (!words || size < 8) return TRUE;
    for (WORD index = 0; index < words[3] && 8u + 2u * index + 2 <= size; ++index)
        if (words[4 + index]) (*where->commands)[words[4 + index]].insert(L"toolbar " + Name(name));
    return TRUE;
}

CommandSources CommandsOfProgram() {
    CommandSources commands;
    HMODULE program = LoadLibraryExW(testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.exe").c_str(),
                                     nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return commands;
    Enumeration where = {program, &commands};
    EnumResourceNamesW(program, RT_MENU, AddMenu, reinterpret_cast<LONG_PTR>(&where));
    EnumResourceNamesW(program, RT_ACCELERATOR, AddAccelerators, reinterpret_cast<LONG_PTR>(&where));
    EnumResourceNamesW(program, MAKEINTRESOURCEW(kToolbarType), AddToolbar, reinterpret_cast<LONG_PTR>(&where));
    FreeLibrary(program);
    return commands;
}
}  // namespace

namespace {
// Sources whose commands act on the message view or the properties view; the
// command is invoked with a view of that kind in front.
bool IsMessageViewSource(const std::wstring& source) {
    return source == L"menu 1009/3" || source == L"toolbar " + std::to_wstring(IDR_MESSAGE_TOOLBAR) ||
           source == L"menu " + std::to_wstring(IDR_CONTEXT_MENUS) + L"/1";
}
bool IsPropertiesViewSource(const std::wstring& source) {
    return source == L"toolbar " + std::to_wstring(IDR_PROPERTIES_TOOLBAR);
}

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class allCommands : public ::testing::Test {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        target_ = testsupport::WindowFromHex(helper_.Ask("create CommandTarget Command target"));
        ASSERT_NE(target_, nullptr);
        frame_ = vistrel_.StartAndWaitForFrame();
        ASSERT_NE(frame_, nullptr);
        mdiClient_ = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
        for (HWND window : OwnDialogs()) baseline_.insert(window);
    }
    void TearDown() override {
        helper_.Ask("quit");
        if (vistrel_.Frame() && IsWindow(vistrel_.Frame())) PostMessageW(vistrel_.Frame(), WM_CLOSE, 0, 0);
        if (!vistrel_.WaitForExit(20000)) vistrel_.Kill();
    }

    // Vistrel's dialogs, message boxes, sheets and file dialogs.
    std::vector<HWND> OwnDialogs() const { return TopLevelWindowsOf(vistrel_.ProcessId(), L"#32770"); }

    bool Answers() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(frame_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
    }

    // Selects the helper's window in the window list, as a user's click does.
    bool SelectTarget() {
        HWND bar = vistrel_.Bar(L"Window List");
        HWND panel = bar ? FindWindowExW(bar, nullptr, L"Vistrel-windowlist", nullptr) : nullptr;
        HWND treeControl = panel ? FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
        if (!treeControl) return false;
        RemoteTree tree(treeControl);
        HTREEITEM item = nullptr;
        if (!PumpUntil([&] { return (item = tree.Find(reinterpret_cast<LPARAM>(target_))) != nullptr; }, 10000))
            return false;
        SendMessageW(treeControl, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        return tree.Selection() == item;
    }

    // The child frame whose caption begins with `prefix`.
    HWND ChildTitled(const std::wstring& prefix) const {
        for (HWND child = GetWindow(mdiClient_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t title[256] = {};
            GetWindowTextW(child, title, 256);
            if (std::wstring(title).rfind(prefix, 0) == 0) return child;
        }
        return nullptr;
    }

    // Dialogs, boxes and sheets the command opened are cancelled, innermost first.
    std::vector<std::wstring> CloseNewDialogs() {
        std::vector<std::wstring> closed;
        for (int round = 0; round < 10; ++round) {
            HWND dialog = nullptr;
            for (HWND window : OwnDialogs())
                if (!baseline_.count(window) && IsWindowEnabled(window)) dialog = window;
            if (!dialog) break;
            wchar_t title[128] = {};
            GetWindowTextW(dialog, title, 128);
            closed.push_back(title);
            for (WPARAM answer : {WPARAM(IDCANCEL), WPARAM(IDNO), WPARAM(IDOK)}) {
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
                if (PumpUntil([&] { return !IsWindow(dialog); }, 3000)) break;
            }
            if (IsWindow(dialog)) ADD_FAILURE() << "a dialog does not close: " << Narrow(title);
        }
        return closed;
    }

    VistrelProcess vistrel_;
    HelperProcess helper_;
    HWND target_ = nullptr;
    HWND frame_ = nullptr;
    HWND mdiClient_ = nullptr;
    std::set<HWND> baseline_;
};
}  // namespace

TEST_F(allCommands, EveryCommandRunsOnceWithAWindowSelectedAndVistrelAnswers) {
    CommandSources commands = CommandsOfProgram();
    ASSERT_GT(commands.size(), 50u) << "the resources were not read";
    // Commands that are known to be there (a check of the reading itself).
    for (UINT id : {UINT(ID_FIND_WINDOWS_BY_CLASS), UINT(ID_APP_ABOUT), UINT(ID_PROCESS_PROPERTIES),
                    UINT(ID_PROPERTIES_PARENT), UINT(ID_PAUSE), UINT(ID_NEXT_PANE)})
        EXPECT_EQ(commands.count(id), 1u) << id;

    ASSERT_TRUE(SelectTarget());
    wchar_t handle[16];
    wsprintfW(handle, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(target_)));
    PostMessageW(frame_, WM_COMMAND, ID_OPEN_MESSAGES, 0);
    PostMessageW(frame_, WM_COMMAND, ID_OPEN_PROPERTIES, 0);
    HWND messages = nullptr, properties = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (messages = ChildTitled(std::wstring(L"Messages ") + handle)) != nullptr; }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return (properties = ChildTitled(std::wstring(L"Properties ") + handle)) != nullptr; }, 10000));

    // Closing the active child and leaving the program come last.
    std::vector<UINT> order;
    for (const auto& command : commands)
        if (command.first != ID_FILE_CLOSE && command.first != ID_APP_EXIT) order.push_back(command.first);
    order.push_back(ID_FILE_CLOSE);
    order.push_back(ID_APP_EXIT);

    for (UINT id : order) {
        if (!commands.count(id)) continue;
        std::wstring sources;
        bool forMessages = false, forProperties = false;
        for (const std::wstring& source : commands[id]) {
            sources += source + L"; ";
            forMessages |= IsMessageViewSource(source);
            forProperties |= IsPropertiesViewSource(source);
        }
        SCOPED_TRACE("command " + std::to_string(id) + " from " + Narrow(sources));
        ASSERT_TRUE(SelectTarget());
        HWND front = forMessages ? messages : properties;
        if (IsWindow(front)) SendMessageW(mdiClient_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(front), 0);
        std::string logBefore = testsupport::ReadFileBytes(VistrelProcess::LogPath());
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        if (id == ID_APP_EXIT) break;
        ASSERT_TRUE(Answers());
        CloseNewDialogs();
        ASSERT_TRUE(Answers());
        std::string added = testsupport::ReadFileBytes(VistrelProcess::LogPath()).substr(logBefore.size());
        if (AwaitsItsFeature(id)) continue;
        EXPECT_FALSE(Contains(added, "was not handled")) << added;
        EXPECT_FALSE(Contains(added, "not available")) << added;
    }
    DWORD exitCode = 1;
    ASSERT_TRUE(vistrel_.WaitForExit(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(Contains(testsupport::ReadFileBytes(VistrelProcess::LogPath()), "Stopping Vistrel...bye"));
}
