// Every command of Vistrel's menus, toolbars and accelerator tables, read
// from the resources compiled into Vistrel.exe (so a new command is tested as
// soon as it has a menu item, button or key), is invoked once on the running
// program with a window selected: none crashes it, none is left unhandled, any
// dialog it opens is closed again, and Vistrel answers afterwards.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "CommandIds.h"
#include "Eventually.h"
#include "RemoteControls.h"
#include "TestSupport.h"
#include "ToolBar.h"
#include "VistrelProcess.h"
#include "resource.h"

using testsupport::HelperProcess;
using testsupport::HexOf;
using testsupport::Narrow;
using testsupport::PumpUntil;

namespace {
// Where a command comes from: "menu 1009/3" (resource, sub-menu), "toolbar
// 1023", "accelerators 1003".
typedef std::map<UINT, std::set<std::wstring>> CommandSources;

std::wstring Name(LPCWSTR name) {
    return IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}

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

// Each sub-menu of a menu bar or of a context menu resource is a source of its own.
BOOL CALLBACK AddMenu(HMODULE program, LPCWSTR, LPWSTR name, LONG_PTR commands) {
    HMENU menu = LoadMenuW(program, name);
    if (!menu) return TRUE;
    int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index)
        if (HMENU popup = GetSubMenu(menu, index))
            AddMenuCommands(popup, L"menu " + Name(name) + L"/" + std::to_wstring(index),
                            *reinterpret_cast<CommandSources*>(commands));
    DestroyMenu(menu);
    return TRUE;
}

// Each entry: flags, key, command, padding; the last one has flag 0x80.
BOOL CALLBACK AddAccelerators(HMODULE program, LPCWSTR type, LPWSTR name, LONG_PTR commands) {
    HRSRC found = FindResourceW(program, name, type);
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const WORD* entry = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    DWORD size = found ? SizeofResource(program, found) : 0;
    for (DWORD offset = 0; entry && offset + 8 <= size; offset += 8, entry += 4) {
        (*reinterpret_cast<CommandSources*>(commands))[entry[2]].insert(L"accelerators " + Name(name));
        if (entry[0] & 0x80) break;
    }
    return TRUE;
}

// Read as the program reads its toolbars; 0 is a separator.
BOOL CALLBACK AddToolbar(HMODULE program, LPCWSTR, LPWSTR name, LONG_PTR commands) {
    SIZE buttonSize;
    std::vector<UINT> buttons;
    if (!ReadToolBarResource(program, name, buttonSize, buttons)) return TRUE;
    for (UINT id : buttons)
        if (id) (*reinterpret_cast<CommandSources*>(commands))[id].insert(L"toolbar " + Name(name));
    return TRUE;
}

CommandSources CommandsOfProgram() {
    CommandSources commands;
    HMODULE program = LoadLibraryExW(testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.exe").c_str(),
                                     nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return commands;
    LONG_PTR into = reinterpret_cast<LONG_PTR>(&commands);
    EnumResourceNamesW(program, RT_MENU, AddMenu, into);
    EnumResourceNamesW(program, RT_ACCELERATOR, AddAccelerators, into);
    EnumResourceNamesW(program, ToolBarResourceType(), AddToolbar, into);
    FreeLibrary(program);
    return commands;
}

// What must be in front (or selected) for a command to act as a user's would.
enum class Front { kFrame, kWindowList, kLogBar, kProperties, kMessages };

const char* FrontName(Front front) {
    static const char* const names[] = {"frame", "window list", "log bar", "properties view", "messages view"};
    return names[static_cast<int>(front)];
}

std::wstring Source(const wchar_t* kind, UINT resource, int subMenu = -1) {
    return std::wstring(kind) + L" " + std::to_wstring(resource) + (subMenu < 0 ? L"" : L"/" + std::to_wstring(subMenu));
}

// The sub-menus and toolbars that belong to one place; the first place that
// offers a command wins. The frame's menus (File, View, Help) and the keys
// belong to no place: their commands go to the frame.
struct Place {
    std::wstring source;
    Front front;
};
const std::vector<Place>& Places() {
    static const std::vector<Place> places = {
        {Source(L"menu", IDR_MESSAGES, 1), Front::kMessages},  // Edit: copy, bookmarks
        {Source(L"menu", IDR_MESSAGES, 3), Front::kMessages},  // Message
        {Source(L"toolbar", IDR_MESSAGE_TOOLBAR), Front::kMessages},
        {Source(L"menu", IDR_CONTEXT_MENUS, 1), Front::kMessages},
        {Source(L"menu", IDR_PROPERTIES, 3), Front::kProperties},
        {Source(L"toolbar", IDR_PROPERTIES_TOOLBAR), Front::kProperties},
        {Source(L"menu", IDR_WINDOW_LIST_MENU, IDM_LOG_NO_ENTRY), Front::kLogBar},
        {Source(L"menu", IDR_WINDOW_LIST_MENU, IDM_LOG_LIVE_ENTRY), Front::kLogBar},
        {Source(L"menu", IDR_WINDOW_LIST_MENU, IDM_LOG_GONE_ENTRY), Front::kLogBar},
        // The find dialog's row commands share the log's ids; the frame runs them on the log's line.
        {Source(L"menu", IDR_CONTEXT_MENUS, FIND_WINDOWS_MENU_INDEX), Front::kLogBar},
        {Source(L"menu", IDR_WINDOW_LIST_MENU, 0), Front::kWindowList},
    };
    return places;
}

// Commands offered only by a key: the key acts on what the user looks at.
const std::map<UINT, Front> kKeyOnly = {{ID_PREVIOUS_BOOKMARK, Front::kMessages}};

Front FrontFor(UINT id, const std::set<std::wstring>& sources) {
    auto key = kKeyOnly.find(id);
    if (key != kKeyOnly.end()) return key->second;
    for (const Place& place : Places())
        if (sources.count(place.source)) return place.front;
    return Front::kFrame;
}

// What the file holds from `offset` on (Vistrel appends while it is read).
std::string FileFrom(const std::wstring& path, size_t offset) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string bytes;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
        char chunk[4096];
        DWORD read = 0;
        while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read) bytes.append(chunk, read);
    }
    CloseHandle(file);
    return bytes;
}

// Commands whose dialog the run must meet and close (a check that dialogs are
// really opened and found, not a list of all of them).
const std::map<UINT, std::wstring> kDialogOf = {
    {ID_APP_ABOUT, L"About Vistrel"},
    {ID_FIND_WINDOWS_BY_CLASS, L"Find windows by class"},
    {ID_OPEN_WINDOW_MESSAGES, L"Messages of a window"},
    {ID_EDIT_MESSAGE_FILTER, L"Edit message filter"},
    {ID_FIND_MESSAGE, L"Find"},
    {ID_CLASS_WATCHES, L"Window class watch list"},
    {ID_ENTRY_WATCH_CLASS, L"Window class watch"},
    {ID_EDIT_WINDOW_STYLES, L"Edit window styles"},
};

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

std::string Unhandled(UINT id) { return "Command " + std::to_string(id) + " was not handled"; }

// No menu, key or button has this id: the frame logs it as not handled, which
// tells the test that every command posted before it has been taken up.
const UINT kMarkerCommand = 0xBEEF;

std::wstring Hex8(HWND window) {
    wchar_t text[16];
    wsprintfW(text, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}

std::wstring ListLine(HWND list, int index) {
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length <= 0) return L"";
    std::wstring line(length + 1, L'\0');
    LRESULT copied = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&line[0]));
    line.resize(copied > 0 ? copied : 0);
    return line;
}

class allCommands : public ::testing::Test {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        logStart_ = testsupport::ReadFileBytes(VistrelProcess::LogPath()).size();
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        frame_ = vistrel_.StartAndWaitForFrame();
        ASSERT_NE(frame_, nullptr);
        mdiClient_ = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
        HWND logBar = vistrel_.Bar(L"Window Log");
        log_ = logBar ? FindWindowExW(logBar, nullptr, L"ListBox", nullptr) : nullptr;
        ASSERT_NE(log_, nullptr);
        HWND listBar = vistrel_.Bar(L"Window List");
        HWND panel = listBar ? FindWindowExW(listBar, nullptr, L"Vistrel-windowlist", nullptr) : nullptr;
        tree_ = panel ? FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
        ASSERT_NE(tree_, nullptr);
        ASSERT_TRUE(CreateLoggedTarget());
        for (HWND window : OwnDialogs()) baseline_.insert(window);
    }
    void TearDown() override {
        helper_.Ask("quit");
        if (vistrel_.Frame() && IsWindow(vistrel_.Frame())) PostMessageW(vistrel_.Frame(), WM_CLOSE, 0, 0);
        if (!vistrel_.WaitForExit(20000)) vistrel_.Kill();
    }

    // The target is a helper window made once the window log sees new
    // windows (its watcher takes a moment to start), so it has a log line.
    bool CreateLoggedTarget() {
        for (int attempt = 0; attempt < 30; ++attempt) {
            HWND window = testsupport::WindowFromHex(helper_.Ask("create CommandTarget Command target"));
            std::wstring line = L"Window " + Hex8(window) + L", class CommandTarget, created.";
            if (PumpUntil([&] { return LogLineOf(line) >= 0; }, 1500)) {
                // A shown event puts its tree item in anew, which drops a
                // selection made before the list took it: the list has taken
                // the last one once it follows a hide and a show.
                if (IsWindowVisible(window) && !ListFollowsHideAndShow(tree_, helper_, window, 10000)) return false;
                target_ = window;
                targetLine_ = line;
                return true;
            }
            helper_.Ask("destroy " + HexOf(window));
        }
        return false;
    }
    int LogLineOf(const std::wstring& text) const {
        LRESULT count = SendMessageW(log_, LB_GETCOUNT, 0, 0);
        for (LRESULT index = count - 1; index >= 0; --index)
            if (ListLine(log_, static_cast<int>(index)) == text) return static_cast<int>(index);
        return -1;
    }

    // Vistrel's dialogs, message boxes, sheets and file dialogs.
    std::vector<HWND> OwnDialogs() const { return TopLevelWindowsOf(vistrel_.ProcessId(), L"#32770"); }

    bool Answers() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(frame_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
    }

    std::string LogSinceStart() const { return FileFrom(VistrelProcess::LogPath(), logStart_); }

    // Posts the command, then the marker; once the marker is logged the
    // command has run, or sits in the dialog it opened.
    std::string RunCommand(UINT id) {
        size_t before = logStart_ + LogSinceStart().size();
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(kMarkerCommand, 0), 0);
        std::string added;
        bool taken = PumpUntil(
            [&] {
                added = FileFrom(VistrelProcess::LogPath(), before);
                return Contains(added, Unhandled(kMarkerCommand));
            },
            20000);
        EXPECT_TRUE(taken) << "the marker after command " << id << " was not logged";
        return added;
    }

    // Selects the target in the window list, as a user's click does. A
    // rebuild of the list makes its items anew: the new item is looked for
    // until the selection holds.
    bool SelectTarget() {
        RemoteTree tree(tree_);
        return Eventually(
            [&] {
                HTREEITEM selected = tree.Selection();  // most commands leave it as it was
                if (selected && tree.Value(selected) == reinterpret_cast<LPARAM>(target_)) return true;
                HTREEITEM item = tree.Find(reinterpret_cast<LPARAM>(target_));
                if (!item) return false;
                if (tree.Selection() != item) SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
                return tree.Selection() == item && tree.Value(tree.Selection()) == reinterpret_cast<LPARAM>(target_);
            },
            15000);
    }
    bool SelectTargetLine() {
        int line = LogLineOf(targetLine_);
        return line >= 0 && SendMessageW(log_, LB_SETCURSEL, line, 0) == line;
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
    HWND ActiveChild() const { return reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0)); }
    bool Activate(HWND child) {
        if (!IsWindow(child)) return false;
        return Eventually(
            [&] {
                if (ActiveChild() != child) SendMessageW(mdiClient_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
                return ActiveChild() == child;
            },
            5000);
    }
    // A new view comes to the front by itself once it is made; the next
    // view is asked for only then.
    HWND WaitForNewView(const std::wstring& titlePrefix) {
        HWND view = nullptr;
        Eventually([&] { return (view = ChildTitled(titlePrefix)) != nullptr && ActiveChild() == view; }, 15000);
        return view;
    }

    bool PrepareFront(Front front) {
        if (!SelectTarget()) return false;
        switch (front) {
        case Front::kMessages: return Activate(messages_);
        case Front::kProperties: return Activate(properties_);
        case Front::kLogBar: return SelectTargetLine() && Activate(process_);
        case Front::kFrame:
        case Front::kWindowList: return Activate(process_);  // a view with no commands of its own
        }
        return false;
    }

    // Dialogs, boxes and sheets the command opened are cancelled, innermost
    // (the one still enabled) first; their titles are returned. A modal
    // dialog is shown only once its loop finds the queue empty, so it may
    // still be hidden when the marker has come through.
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
                if (PumpUntil([&] { return !IsWindow(dialog); }, 5000)) break;
            }
            if (IsWindow(dialog)) {
                ADD_FAILURE() << "a dialog does not close: " << Narrow(title);
                baseline_.insert(dialog);
            }
        }
        return closed;
    }

    VistrelProcess vistrel_;
    HelperProcess helper_;
    HWND target_ = nullptr;
    std::wstring targetLine_;
    HWND frame_ = nullptr;
    HWND mdiClient_ = nullptr;
    HWND tree_ = nullptr;
    HWND log_ = nullptr;
    HWND messages_ = nullptr;
    HWND properties_ = nullptr;
    HWND process_ = nullptr;
    size_t logStart_ = 0;
    std::set<HWND> baseline_;
};
}  // namespace

TEST_F(allCommands, EveryCommandRunsOnceWithAWindowSelectedAndVistrelAnswers) {
    CommandSources commands = CommandsOfProgram();
    ASSERT_GT(commands.size(), 50u) << "the resources were not read";
    // Commands known to be there, one from each kind of source (a check of the reading itself).
    for (UINT id : {UINT(ID_FIND_WINDOWS_BY_CLASS), UINT(ID_APP_ABOUT), UINT(ID_PROCESS_PROPERTIES),
                    UINT(ID_PROPERTIES_PARENT), UINT(ID_PAUSE), UINT(ID_NEXT_PANE), UINT(ID_PREVIOUS_BOOKMARK),
                    UINT(ID_ENTRY_WATCH_CLASS)})
        EXPECT_EQ(commands.count(id), 1u) << id;
    EXPECT_EQ(commands[ID_PROPERTIES_PARENT], std::set<std::wstring>{Source(L"toolbar", IDR_PROPERTIES_TOOLBAR)});

    // The marker shows that an unhandled command is logged at all.
    ASSERT_TRUE(Contains(RunCommand(kMarkerCommand), Unhandled(kMarkerCommand)));

    // The views the commands act on, all of the target.
    ASSERT_TRUE(SelectTarget());
    const std::wstring handle = Hex8(target_);
    PostMessageW(frame_, WM_COMMAND, ID_OPEN_MESSAGES, 0);
    ASSERT_NE(messages_ = WaitForNewView(L"Messages " + handle), nullptr);
    PostMessageW(frame_, WM_COMMAND, ID_OPEN_PROPERTIES, 0);
    ASSERT_NE(properties_ = WaitForNewView(L"Properties " + handle), nullptr);
    DWORD helperProcess = 0;
    GetWindowThreadProcessId(target_, &helperProcess);
    PostMessageW(frame_, WM_COMMAND, ID_PROCESS_PROPERTIES, 0);
    ASSERT_NE(process_ = WaitForNewView(L"Process " + std::to_wstring(helperProcess) + L" "), nullptr);

    // Closing the active child and leaving the program come last.
    std::vector<UINT> order;
    for (const auto& command : commands)
        if (command.first != ID_FILE_CLOSE && command.first != ID_APP_EXIT) order.push_back(command.first);
    order.push_back(ID_FILE_CLOSE);
    order.push_back(ID_APP_EXIT);

    for (UINT id : order) {
        ASSERT_EQ(commands.count(id), 1u) << id;
        std::wstring sources;
        for (const std::wstring& source : commands[id]) sources += source + L"; ";
        Front front = FrontFor(id, commands[id]);
        SCOPED_TRACE("command " + std::to_string(id) + " from " + Narrow(sources) + " with the " + FrontName(front) +
                     " in front");
        // Leaving needs nothing in front (the last view has just been closed).
        if (id == ID_APP_EXIT) {
            PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            break;
        }
        ASSERT_TRUE(PrepareFront(front));
        std::string added = RunCommand(id);
        std::vector<std::wstring> closed = CloseNewDialogs();
        auto expected = kDialogOf.find(id);
        if (expected != kDialogOf.end()) {
            EXPECT_EQ(closed, std::vector<std::wstring>{expected->second});
        }
        ASSERT_TRUE(Answers());
        EXPECT_FALSE(Contains(added, Unhandled(id))) << added;
        // A stub's excuse, or a dialog that its template could not make.
        for (const char* fault : {"not available", "in this build", "could not be shown"})
            EXPECT_FALSE(Contains(added, fault)) << added;
    }
    DWORD exitCode = 1;
    ASSERT_TRUE(vistrel_.WaitForExit(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    std::string log = LogSinceStart();
    EXPECT_TRUE(Contains(log, "Stopping Vistrel...bye"));
    // Nothing but the marker went unhandled, whenever it was logged.
    size_t markers = 0;
    for (size_t at = log.find("Command "); at != std::string::npos; at = log.find("Command ", at + 1)) {
        size_t end = log.find(" was not handled", at);
        if (end == std::string::npos || log.find('\n', at) < end) continue;
        EXPECT_EQ(log.substr(at, end - at), "Command " + std::to_string(kMarkerCommand));
        ++markers;
    }
    // Two for the first check (the marker as the command, then as the marker),
    // then one after every command but the exit.
    EXPECT_EQ(markers, 2 + order.size() - 1) << log;
}
