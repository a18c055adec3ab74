// The real Vistrel.exe with a helper process: the window log's lines and
// menus, the class watch dialogs and the views a watch opens, the style
// editor changing a helper window's real style bits.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "Eventually.h"
#include "ProgramWindow.h"
#include "RemoteControls.h"
#include "Settings.h"
#include "SyntheticInput.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::FullTextOf;
using testsupport::HelperProcess;
using testsupport::HexOf;
using testsupport::PumpUntil;
using testsupport::WindowFromHex;

namespace {
const UINT kEditStylesCommand = 1117;
const UINT kEditExStylesCommand = 1118;
const UINT kExitCommand = 57665;
// How long the log and its dialogs get to show what they are waited for.
const DWORD kPatienceMs = 20000;

std::wstring Hex8(HWND window) {
    wchar_t text[16];
    swprintf(text, 16, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}

std::wstring LogLine(HWND window, const wchar_t* className, bool created) {
    return L"Window " + Hex8(window) + L", class " + className + (created ? L", created." : L", destroyed.");
}

// The lines of a list box of another process (the system carries the texts over).
std::vector<std::wstring> ListLines(HWND list) {
    std::vector<std::wstring> lines;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
        std::wstring line(length > 0 ? length + 1 : 1, L'\0');
        LRESULT copied = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&line[0]));
        line.resize(copied > 0 ? copied : 0);
        lines.push_back(line);
    }
    return lines;
}

// The lines that mention a class, in order.
std::vector<std::wstring> LinesOf(const std::vector<std::wstring>& lines, const std::wstring& className) {
    std::vector<std::wstring> found;
    for (const std::wstring& line : lines)
        if (line.find(L", class " + className + L",") != std::wstring::npos) found.push_back(line);
    return found;
}

int LineIndex(HWND list, const std::wstring& text) {
    std::vector<std::wstring> lines = ListLines(list);
    auto found = std::find(lines.begin(), lines.end(), text);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

// Selects the line and double-clicks it, as the dialog hears of it.
bool DoubleClickLine(HWND dialog, int listId, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, listId);
    int index = LineIndex(list, text);
    if (index < 0) return false;
    SendMessageW(list, LB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    return true;
}

// Posted: the button may open a modal dialog that this thread must not wait for.
void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void SetCheck(HWND dialog, int id, bool on) {
    SendMessageW(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

RECT RectIn(HWND dialog, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Makes the dialog 120 x 80 pixels larger, as a drag of its border would.
void Enlarge(HWND dialog) {
    RECT outer;
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + 120, outer.bottom - outer.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PlacementKeptUnder(const wchar_t* name) {
    std::wstring key = std::wstring(L"software\\Corvane\\Vistrel\\WindowSize-position\\") + name;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

int ChildCount(HWND parent) {
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

class windowlogRun : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    void Start(const std::vector<ClassWatch>& watches = {}, bool forget = true) {
        if (forget) VistrelProcess::ForgetEverything();
        if (!watches.empty()) {
            Settings settings;
            for (const ClassWatch& watch : watches) settings.classWatches.Set(watch.className, watch);
            ASSERT_TRUE(settings.Save(VistrelProcess::SettingsPath().c_str()));
        }
        frame_ = vistrel_->StartAndWaitForFrame();
        ASSERT_NE(frame_, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !TopLevelWindowsOf(vistrel_->ProcessId(), L"Vistrel-watcher").empty(); },
                              10000));
        HWND bar = vistrel_->Bar(L"Window Log");
        ASSERT_NE(bar, nullptr);
        log_ = FindWindowExW(bar, nullptr, L"ListBox", nullptr);
        ASSERT_NE(log_, nullptr);
        if (!helper_.Running()) {
            ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
            std::string ready;
            ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        }
        ASSERT_TRUE(WaitUntilLogging());
    }
    // The watcher's window exists a moment before its hooks are in: probe
    // windows are made until one of them is logged.
    bool WaitUntilLogging() {
        DWORD start = GetTickCount();
        for (int attempt = 0; attempt < 30 && GetTickCount() - start < 60000; ++attempt) {
            HWND probe = Create("LogProbe");
            std::wstring line = LogLine(probe, L"LogProbe", true);
            bool logged = Eventually([&] { return LineIndex(log_, line) >= 0; }, 1500, 500);
            helper_.Ask("destroy " + HexOf(probe));
            if (logged) return true;
        }
        return false;
    }
    // Vistrel leaves through its menu, so it saves its settings as a user's would.
    void Stop() {
        if (frame_ && IsWindow(frame_)) {
            PostMessageW(frame_, WM_COMMAND, kExitCommand, 0);
            if (!vistrel_->WaitForExit(20000)) vistrel_->Kill();
        }
        frame_ = nullptr;
    }
    void Restart() {
        Stop();
        vistrel_ = std::make_unique<VistrelProcess>();
        Start({}, false);
    }
    void QuitHelper() {
        if (helper_.Running()) helper_.Ask("quit");
    }

    HWND Create(const std::string& className, const std::string& title = "Log") {
        return WindowFromHex(helper_.Ask("create " + className + " " + title));
    }
    void Destroy(HWND window) { ASSERT_EQ(helper_.Ask("destroy " + HexOf(window)), "ok"); }

    // A visible dialog or menu of Vistrel's with this class and (when given) title.
    HWND Shown(const wchar_t* className, const wchar_t* title = nullptr) const {
        for (HWND window : TopLevelWindowsOf(vistrel_->ProcessId(), className)) {
            if (!IsWindowVisible(window)) continue;
            if (!title || FullTextOf(window) == title) return window;
        }
        return nullptr;
    }
    HWND WaitForShown(const wchar_t* className, const wchar_t* title = nullptr) const {
        HWND found = nullptr;
        Eventually([&] { return (found = Shown(className, title)) != nullptr; }, kPatienceMs);
        return found;
    }
    bool WaitUntilGone(HWND window) const {
        return Eventually([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kPatienceMs);
    }

    // Right click in the log at a point of its client area, and the menu that opens.
    HWND OpenLogMenu(POINT client) {
        POINT screen = client;
        ClientToScreen(log_, &screen);
        PostMessageW(GetParent(log_), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log_), MAKELPARAM(screen.x, screen.y));
        return WaitForShown(L"#32768");
    }
    // Picks the menu's item at this position from the keyboard.
    void PickMenuItem(HWND menu, int position) {
        for (int step = 0; step <= position; ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(WaitUntilGone(menu));
    }

    HWND MdiClient() const { return FindWindowExW(frame_, nullptr, L"MDIClient", nullptr); }
    HWND MdiChildTitled(const std::wstring& title) const {
        return FindWindowExW(MdiClient(), nullptr, nullptr, title.c_str());
    }
    HWND TreeControl() const {
        HWND bar = vistrel_->Bar(L"Window List");
        HWND panel = FindWindowExW(bar, nullptr, L"Vistrel-windowlist", nullptr);
        return FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr);
    }
    // Selects the window's item in the window list, as a click on it would.
    bool SelectInList(HWND window) {
        // A shown event puts the item in again, losing the selection: the
        // list must have taken the last one, which it has once it follows a
        // hide and a show.
        if (IsWindowVisible(window) && !ListFollowsHideAndShow(TreeControl(), helper_, window, kPatienceMs))
            return false;
        HTREEITEM item = nullptr;
        auto listed = [&] {
            RemoteTree tree(TreeControl());
            return (item = tree.Find(reinterpret_cast<LPARAM>(window))) != nullptr;
        };
        // The list takes new windows from the window events; a rebuild finds any it has not.
        if (!Eventually(listed, 3000)) {
            PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(1129, 0), 0);
            if (!Eventually(listed, kPatienceMs)) return false;
        }
        RemoteTree tree(TreeControl());
        SendMessageW(tree.Control(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        return tree.Selection() == item;
    }
    HWND OpenStyleEditor(HWND window, UINT command) {
        if (!SelectInList(window)) return nullptr;
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return WaitForShown(L"#32770", L"Edit window styles");
    }

    std::unique_ptr<VistrelProcess> vistrel_ = std::make_unique<VistrelProcess>();
    HelperProcess helper_;
    HWND frame_ = nullptr;
    HWND log_ = nullptr;
};

ClassWatch Watch(const wchar_t* className, bool messages, bool properties, bool enabled = true) {
    ClassWatch watch;
    watch.className = className;
    watch.messages = messages;
    watch.properties = properties;
    watch.enabled = enabled;
    return watch;
}
}  // namespace

TEST_F(windowlogRun, LogShowsEachHelperWindowInOrderAndNothingWhileHidden) {
    Start();
    LRESULT baseline = SendMessageW(log_, LB_GETCOUNT, 0, 0);
    HWND first = Create("LogRunFirst");
    HWND second = Create("LogRunSecond");
    Destroy(first);
    Destroy(second);
    std::vector<std::wstring> expected = {LogLine(first, L"LogRunFirst", true), LogLine(second, L"LogRunSecond", true),
                                          LogLine(first, L"LogRunFirst", false),
                                          LogLine(second, L"LogRunSecond", false)};
    auto ours = [&] {
        std::vector<std::wstring> lines = ListLines(log_), found;
        for (const std::wstring& line : lines)
            if (line.find(L"class LogRun") != std::wstring::npos) found.push_back(line);
        return found;
    };
    // Reading every line is many questions to Vistrel's user-interface thread,
    // which must stay free for the window events: the count is watched first.
    EXPECT_TRUE(Eventually([&] { return SendMessageW(log_, LB_GETCOUNT, 0, 0) >= baseline + 4; }, kPatienceMs));
    EXPECT_TRUE(Eventually([&] { return ours().size() >= 4; }, 20000, 1000));
    EXPECT_EQ(ours(), expected);
    // The new line is selected, so it is in view.
    EXPECT_EQ(SendMessageW(log_, LB_GETCURSEL, 0, 0), SendMessageW(log_, LB_GETCOUNT, 0, 0) - 1);

    ASSERT_TRUE(vistrel_->ChooseMenuItem(L"View", L"Window log"));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(log_); }, kPatienceMs));
    HWND unseen = Create("LogRunHidden");
    Destroy(unseen);
    ASSERT_TRUE(vistrel_->ChooseMenuItem(L"View", L"Window log"));
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(log_) != FALSE; }, kPatienceMs));
    HWND later = Create("LogRunLater");
    EXPECT_TRUE(Eventually([&] { return ours().size() == 5; }, 20000, 1000));
    EXPECT_EQ(ours().back(), LogLine(later, L"LogRunLater", true));
    EXPECT_TRUE(LinesOf(ListLines(log_), L"LogRunHidden").empty());
    QuitHelper();
}

// A thousand windows made and destroyed as fast as the helper can: every
// event is one line, in order, and the main window keeps answering meanwhile.
TEST_F(windowlogRun, BurstOfAThousandWindowsGivesTwoThousandLinesInOrderAndTheFrameKeepsAnswering) {
    const int kWindows = 1000;
    const DWORD kAnswerLimitMs = 200;
    Start();
    std::atomic<bool> done(false);
    std::atomic<DWORD> slowest(0);
    std::atomic<int> unanswered(0);
    HWND frame = frame_;
    std::thread prober([&] {
        while (!done) {
            DWORD start = GetTickCount();
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) ++unanswered;
            DWORD took = GetTickCount() - start;
            if (took > slowest) slowest = took;
            Sleep(20);
        }
    });
    LRESULT baseline = SendMessageW(log_, LB_GETCOUNT, 0, 0);
    DWORD burstStart = GetTickCount();
    std::string answer = helper_.Ask("burst LogBurst " + std::to_string(kWindows), 120000);
    DWORD burstMs = GetTickCount() - burstStart;
    std::vector<HWND> made;
    std::istringstream handles(answer);
    for (std::string hex; handles >> hex;) made.push_back(WindowFromHex(hex));
    bool allLogged = made.size() == static_cast<size_t>(kWindows) &&
                     Eventually([&] { return SendMessageW(log_, LB_GETCOUNT, 0, 0) >= baseline + 2 * kWindows; },
                                120000, 200);
    DWORD loggedMs = GetTickCount() - burstStart;
    // A second later nothing more may come: no line doubled.
    testsupport::PumpFor(1000);
    done = true;
    prober.join();
    std::printf("the helper's burst took %lu ms, the log had its lines %lu ms after the burst began; the main "
                "window's slowest answer took %lu ms\n",
                static_cast<unsigned long>(burstMs), static_cast<unsigned long>(loggedMs),
                static_cast<unsigned long>(slowest.load()));
    ASSERT_EQ(made.size(), static_cast<size_t>(kWindows)) << answer.substr(0, 200);
    EXPECT_TRUE(allLogged);
    std::vector<std::wstring> expected;
    for (HWND window : made) expected.push_back(LogLine(window, L"LogBurst", true));
    for (HWND window : made) expected.push_back(LogLine(window, L"LogBurst", false));
    std::vector<std::wstring> logged = LinesOf(ListLines(log_), L"LogBurst");
    size_t same = 0;
    while (same < logged.size() && same < expected.size() && logged[same] == expected[same]) ++same;
    EXPECT_EQ(logged.size(), expected.size());
    EXPECT_EQ(same, expected.size()) << "first difference at line " << same << ": "
                                     << (same < logged.size() ? testsupport::Narrow(logged[same]) : "none") << " for "
                                     << (same < expected.size() ? testsupport::Narrow(expected[same]) : "none");
    EXPECT_EQ(unanswered.load(), 0);
    EXPECT_LE(slowest.load(), kAnswerLimitMs) << "the main window kept a timed message waiting";
    QuitHelper();
}

TEST_F(windowlogRun, ContextMenuOpensPropertiesOfALiveLineAndBelowTheLinesOnlyClears) {
    Start();
    HWND target = Create("LogMenuTarget");
    std::wstring line = LogLine(target, L"LogMenuTarget", true);
    ASSERT_TRUE(Eventually([&] { return LineIndex(log_, line) >= 0; }, 20000, 1000));
    RECT lineRect = {};
    SendMessageW(log_, LB_GETITEMRECT, LineIndex(log_, line), reinterpret_cast<LPARAM>(&lineRect));

    // A live window's line: "Show properties for this window" comes first.
    int viewsBefore = ChildCount(MdiClient());
    HWND menu = OpenLogMenu({lineRect.left + 10, (lineRect.top + lineRect.bottom) / 2});
    ASSERT_NE(menu, nullptr);
    PickMenuItem(menu, 0);
    EXPECT_TRUE(Eventually([&] { return ChildCount(MdiClient()) == viewsBefore + 1; }, kPatienceMs));

    // Below the last line only "Clear log" is offered.
    RECT client;
    GetClientRect(log_, &client);
    LRESULT count = SendMessageW(log_, LB_GETCOUNT, 0, 0);
    RECT last = {};
    SendMessageW(log_, LB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
    ASSERT_LT(last.bottom + 4, client.bottom) << "the log needs room below its last line";
    menu = OpenLogMenu({10, client.bottom - 2});
    ASSERT_NE(menu, nullptr);
    PickMenuItem(menu, 0);
    EXPECT_TRUE(Eventually([&] { return SendMessageW(log_, LB_GETCOUNT, 0, 0) == 0; }, kPatienceMs));
    QuitHelper();
}

// Shift+F10 or the menu key in the log (the list reports either to the bar
// as a context menu at -1, -1): with no line selected only "Clear log" is
// offered, at the list's top-left corner, and no line gets selected; with a
// line selected its menu opens just below it and acts on that line's window.
TEST_F(windowlogRun, KeyboardContextMenuActsOnTheSelectedLineOrOffersOnlyClear) {
    Start();
    HWND first = Create("LogKeyFirst");
    HWND second = Create("LogKeySecond");
    std::wstring secondLine = LogLine(second, L"LogKeySecond", true);
    ASSERT_TRUE(Eventually([&] { return LineIndex(log_, secondLine) >= 0; }, 20000, 1000));
    ASSERT_GE(LineIndex(log_, LogLine(first, L"LogKeyFirst", true)), 0);
    // Away from where the menus open, so that no item is highlighted.
    ASSERT_TRUE(testsupport::MovePointerTo({1270, 1010}));
    auto openFromKeyboard = [&] {
        PostMessageW(GetParent(log_), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log_), MAKELPARAM(-1, -1));
        HWND menu = WaitForShown(L"#32768");
        testsupport::PumpFor(300);  // drawn
        return menu;
    };
    auto topLeft = [](HWND window) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return POINT{rect.left, rect.top};
    };

    SendMessageW(log_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    HWND menu = openFromKeyboard();
    ASSERT_NE(menu, nullptr);
    POINT corner = {0, 0};
    ClientToScreen(log_, &corner);
    EXPECT_EQ(topLeft(menu).x, corner.x);
    EXPECT_EQ(topLeft(menu).y, corner.y);
    EXPECT_EQ(MenuRowsAsDrawn(menu), std::vector<bool>{true});
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntilGone(menu));
    EXPECT_EQ(SendMessageW(log_, LB_GETCURSEL, 0, 0), LB_ERR);

    int index = LineIndex(log_, secondLine);
    SendMessageW(log_, LB_SETCURSEL, index, 0);
    menu = openFromKeyboard();
    ASSERT_NE(menu, nullptr);
    RECT line = {};
    SendMessageW(log_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line));
    MapWindowPoints(log_, nullptr, reinterpret_cast<POINT*>(&line), 2);
    EXPECT_EQ(topLeft(menu).x, line.left + 8);
    EXPECT_EQ(topLeft(menu).y, line.bottom);
    EXPECT_EQ(MenuRowsAsDrawn(menu), std::vector<bool>(6, true));
    PickMenuItem(menu, 0);  // "Show properties for this window"
    EXPECT_TRUE(Eventually(
        [&] { return MdiChildTitled(L"Properties " + Hex8(second) + L": (LogKeySecond)") != nullptr; }, kPatienceMs));
    QuitHelper();
}

TEST_F(windowlogRun, WatchListDialogAddsEditsDeletesKeepsTheLaterNameAndSurvivesARestart) {
    Start();
    auto openList = [&] {
        EXPECT_TRUE(vistrel_->ChooseMenuItem(L"Edit", L"Window class watches"));
        return WaitForShown(L"#32770", L"Window class watch list");
    };
    auto addWatch = [&](HWND list, const wchar_t* className, bool messages) {
        Click(list, 1039);
        HWND editor = WaitForShown(L"#32770", L"Window class watch");
        ASSERT_NE(editor, nullptr);
        SetWindowTextW(GetDlgItem(editor, 1041), className);
        SetCheck(editor, 1043, messages);
        Click(editor, IDOK);
        ASSERT_TRUE(WaitUntilGone(editor));
    };
    HWND list = openList();
    ASSERT_NE(list, nullptr);
    HWND classes = GetDlgItem(list, 1037);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, 1038)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, 1040)));
    addWatch(list, L"LogDialogFirst", true);
    addWatch(list, L"LogDialogGone", false);
    addWatch(list, L"logdialogfirst", false);  // the later of two equal names stays
    std::vector<std::wstring> names = ListLines(classes);
    std::sort(names.begin(), names.end());  // the list sorts without regard to case
    EXPECT_EQ(names, (std::vector<std::wstring>{L"LogDialogFirst", L"LogDialogGone", L"logdialogfirst"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list, 1038)));

    // Edit: the selected record gets the editor's values.
    SendMessageW(classes, LB_SETCURSEL, LineIndex(classes, L"LogDialogGone"), 0);
    Click(list, 1038);
    HWND editor = WaitForShown(L"#32770", L"Window class watch");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(FullTextOf(GetDlgItem(editor, 1041)), L"LogDialogGone");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(editor, 1041)));
    SetWindowTextW(GetDlgItem(editor, 1041), L"LogDialogDeleted");
    SetCheck(editor, 1042, true);
    Click(editor, IDOK);
    ASSERT_TRUE(WaitUntilGone(editor));
    EXPECT_GE(LineIndex(classes, L"LogDialogDeleted"), 0);
    // Delete: at once, no question.
    SendMessageW(classes, LB_SETCURSEL, LineIndex(classes, L"LogDialogDeleted"), 0);
    Click(list, 1040);
    EXPECT_TRUE(Eventually([&] { return LineIndex(classes, L"LogDialogDeleted") < 0; }, kPatienceMs));
    // The list grows with the dialog; the buttons keep their distance to the right edge.
    RECT listBefore = RectIn(list, 1037), okBefore = RectIn(list, IDOK);
    Enlarge(list);
    EXPECT_TRUE(Eventually([&] { return RectIn(list, 1037).right == listBefore.right + 120; }, kPatienceMs));
    EXPECT_EQ(RectIn(list, 1037).bottom, listBefore.bottom + 80);
    EXPECT_EQ(RectIn(list, IDOK).left, okBefore.left + 120);
    EXPECT_EQ(RectIn(list, IDOK).top, okBefore.top);
    Click(list, IDOK);
    ASSERT_TRUE(WaitUntilGone(list));
    EXPECT_TRUE(Eventually([] { return PlacementKeptUnder(L"Class-Watch-List"); }, kPatienceMs));

    // Cancel leaves the settings as they were.
    list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListLines(GetDlgItem(list, 1037)), (std::vector<std::wstring>{L"logdialogfirst"}));
    addWatch(list, L"LogDialogCancelled", true);
    Click(list, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(list));

    Restart();
    std::string file = testsupport::ReadFileBytes(VistrelProcess::SettingsPath());
    EXPECT_NE(file.find("class=\"logdialogfirst\""), std::string::npos) << file;
    EXPECT_EQ(file.find("LogDialogFirst"), std::string::npos) << file;
    EXPECT_EQ(file.find("LogDialogCancelled"), std::string::npos);
    list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListLines(GetDlgItem(list, 1037)), (std::vector<std::wstring>{L"logdialogfirst"}));
    Click(list, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(list));
    QuitHelper();
}

TEST_F(windowlogRun, WatchEditorCompletesClassNamesTheWindowListHasSeen) {
    Start();
    HWND seen = Create("LogCompletionSeenClass");
    RemoteTree tree(TreeControl());
    ASSERT_TRUE(Eventually([&] { return tree.Find(reinterpret_cast<LPARAM>(seen)) != nullptr; }, kPatienceMs));
    ASSERT_TRUE(vistrel_->ChooseMenuItem(L"Edit", L"Window class watches"));
    HWND list = WaitForShown(L"#32770", L"Window class watch list");
    ASSERT_NE(list, nullptr);
    Click(list, 1039);
    HWND editor = WaitForShown(L"#32770", L"Window class watch");
    ASSERT_NE(editor, nullptr);
    HWND field = GetDlgItem(editor, 1041);
    for (wchar_t ch : std::wstring(L"logcompletionseen")) PostMessageW(field, WM_CHAR, ch, 0);
    HWND popup = WaitForShown(L"ListBox");
    ASSERT_NE(popup, nullptr);
    // The list follows the typing: the first letters match other classes too.
    std::vector<std::wstring> offered;
    EXPECT_TRUE(Eventually(
        [&] { return (offered = ListLines(popup)) == std::vector<std::wstring>{L"LogCompletionSeenClass"}; },
        kPatienceMs))
        << offered.size() << " offered";
    PostMessageW(field, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(Eventually([&] { return FullTextOf(field) == L"LogCompletionSeenClass"; }, kPatienceMs));
    EXPECT_TRUE(WaitUntilGone(popup));
    EXPECT_TRUE(IsWindowVisible(editor));  // Enter chose the word; it did not close the editor
    EXPECT_NE(SendMessageW(field, EM_GETMODIFY, 0, 0), 0);
    Click(editor, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(editor));
    Click(list, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(list));
    QuitHelper();
}

TEST_F(windowlogRun, WatchesOpenTheViewsTheyAskForFromTheWindowsFirstMessage) {
    Start({Watch(L"LogWatchBoth", true, true), Watch(L"LogWatchOff", true, true, false)});
    int viewsBefore = ChildCount(MdiClient());
    HWND off = Create("LogWatchOff");
    HWND both = Create("LogWatchBoth");
    std::wstring title = L"Messages " + Hex8(both) + L": (LogWatchBoth)";
    HWND messagesFrame = nullptr;
    ASSERT_TRUE(Eventually([&] { return (messagesFrame = MdiChildTitled(title)) != nullptr; }, kPatienceMs))
        << "no messages view";
    // The properties view follows; the disabled watch's window, created first, got none.
    EXPECT_TRUE(Eventually([&] { return ChildCount(MdiClient()) == viewsBefore + 2; }, kPatienceMs));
    testsupport::PumpFor(500);
    EXPECT_EQ(ChildCount(MdiClient()), viewsBefore + 2);
    EXPECT_EQ(MdiChildTitled(L"Messages " + Hex8(off) + L": (LogWatchOff)"), nullptr);

    HWND view = FindWindowExW(messagesFrame, nullptr, L"Vistrel-view", nullptr);
    ASSERT_NE(view, nullptr);
    std::wstring rows;
    ASSERT_TRUE(
        Eventually([&] { return (rows = FullTextOf(view)).find(L"WM_CREATE") != std::wstring::npos; }, kPatienceMs))
        << testsupport::Narrow(rows);
    std::wstring first = rows.substr(0, rows.find_first_of(L"\r\n"));
    EXPECT_TRUE(first.find(L"WM_GETMINMAXINFO") != std::wstring::npos || first.find(L"WM_NCCREATE") != std::wstring::npos)
        << testsupport::Narrow(rows.substr(0, 400));
    EXPECT_LT(rows.find(L"WM_NCCREATE"), rows.find(L"WM_CREATE"));
    QuitHelper();
}

// A watch added in the running program reaches the hooked programs at once:
// a window of its class that another process makes 50 ms after the watch
// list closed gets its messages view from its first message on.
TEST_F(windowlogRun, AWatchAddedWhileRunningCatchesAWindowMadeFiftyMillisecondsLater) {
    Start();
    ASSERT_TRUE(vistrel_->ChooseMenuItem(L"Edit", L"Window class watches"));
    HWND list = WaitForShown(L"#32770", L"Window class watch list");
    ASSERT_NE(list, nullptr);
    Click(list, 1039);
    HWND editor = WaitForShown(L"#32770", L"Window class watch");
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(GetDlgItem(editor, 1041), L"LogLateWatch");
    SetCheck(editor, 1043, true);
    Click(editor, IDOK);
    ASSERT_TRUE(WaitUntilGone(editor));
    // The watches change when the list closes with OK, just before it hides.
    Click(list, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(list) || !IsWindowVisible(list); }, kPatienceMs, 5));
    Sleep(50);
    HWND late = Create("LogLateWatch");
    std::wstring title = L"Messages " + Hex8(late) + L": (LogLateWatch)";
    HWND messagesFrame = nullptr;
    ASSERT_TRUE(Eventually([&] { return (messagesFrame = MdiChildTitled(title)) != nullptr; }, kPatienceMs))
        << "the new watch did not catch the window";
    HWND view = nullptr;
    auto viewShown = [&] {
        return (view = FindWindowExW(messagesFrame, nullptr, L"Vistrel-view", nullptr)) != nullptr;
    };
    ASSERT_TRUE(Eventually(viewShown, kPatienceMs));
    std::wstring rows;
    ASSERT_TRUE(
        Eventually([&] { return (rows = FullTextOf(view)).find(L"WM_CREATE") != std::wstring::npos; }, kPatienceMs))
        << testsupport::Narrow(rows);
    EXPECT_LT(rows.find(L"WM_NCCREATE"), rows.find(L"WM_CREATE")) << testsupport::Narrow(rows.substr(0, 400));
    QuitHelper();
}

TEST_F(windowlogRun, StyleEditorAddsBorderRemovesCaptionAndGivesBackTheStartValue) {
    Start();
    HWND target = Create("LogStyleTarget");
    LONG start = GetWindowLongW(target, GWL_STYLE);
    ASSERT_EQ(start & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    HWND dialog = OpenStyleEditor(target, kEditStylesCommand);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 1044), TCM_GETITEMCOUNT, 0, 0), 1);  // no class styles of its own
    // The tab and the offered list grow both ways, the current list only in height, OK goes with the corner.
    RECT tabsBefore = RectIn(dialog, 1044), currentBefore = RectIn(dialog, 1037), okBefore = RectIn(dialog, IDOK);
    Enlarge(dialog);
    EXPECT_TRUE(Eventually([&] { return RectIn(dialog, 1044).right == tabsBefore.right + 120; }, kPatienceMs));
    EXPECT_EQ(RectIn(dialog, 1044).bottom, tabsBefore.bottom + 80);
    EXPECT_EQ(RectIn(dialog, 1037).right, currentBefore.right);
    EXPECT_EQ(RectIn(dialog, 1037).bottom, currentBefore.bottom + 80);
    EXPECT_EQ(RectIn(dialog, IDOK).left, okBefore.left + 120);
    EXPECT_EQ(RectIn(dialog, IDOK).top, okBefore.top + 80);
    // Removing a style and adding it back gives the start value.
    EXPECT_LT(LineIndex(GetDlgItem(dialog, 1052), L"WS_CAPTION"), 0);  // overlaps the value
    ASSERT_TRUE(DoubleClickLine(dialog, 1037, L"WS_OVERLAPPEDWINDOW"));
    EXPECT_GE(LineIndex(GetDlgItem(dialog, 1052), L"WS_CAPTION"), 0);  // offered again with the removed style
    ASSERT_TRUE(DoubleClickLine(dialog, 1052, L"WS_OVERLAPPEDWINDOW"));
    EXPECT_GE(LineIndex(GetDlgItem(dialog, 1037), L"WS_OVERLAPPEDWINDOW"), 0);
    EXPECT_GE(LineIndex(GetDlgItem(dialog, 1052), L"WS_CAPTION"), 0);  // stays offered until the tab changes
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(GetWindowLongW(target, GWL_STYLE), start);

    // A caption and a system menu instead of the whole overlapped set.
    dialog = OpenStyleEditor(target, kEditStylesCommand);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(DoubleClickLine(dialog, 1037, L"WS_OVERLAPPEDWINDOW"));
    ASSERT_TRUE(DoubleClickLine(dialog, 1052, L"WS_CAPTION"));
    ASSERT_TRUE(DoubleClickLine(dialog, 1052, L"WS_SYSMENU"));
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(GetWindowLongW(target, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_CAPTION | WS_SYSMENU);

    // WS_CAPTION holds WS_BORDER's bit: it goes first, then WS_BORDER comes back alone.
    dialog = OpenStyleEditor(target, kEditStylesCommand);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(DoubleClickLine(dialog, 1037, L"WS_CAPTION"));
    ASSERT_TRUE(DoubleClickLine(dialog, 1052, L"WS_BORDER"));
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
    LONG changed = GetWindowLongW(target, GWL_STYLE);
    EXPECT_EQ(changed & WS_OVERLAPPEDWINDOW, WS_BORDER | WS_SYSMENU);
    EXPECT_EQ(changed & ~WS_OVERLAPPEDWINDOW, start & ~WS_OVERLAPPEDWINDOW);

    // The extended styles have no class tab; Cancel changes nothing.
    LONG exStart = GetWindowLongW(target, GWL_EXSTYLE);
    dialog = OpenStyleEditor(target, kEditExStylesCommand);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 1044), TCM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_TRUE(DoubleClickLine(dialog, 1052, L"WS_EX_TOOLWINDOW"));
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(GetWindowLongW(target, GWL_EXSTYLE), exStart);
    EXPECT_TRUE(Eventually([] { return PlacementKeptUnder(L"edit-styles"); }, kPatienceMs));

    // A button has styles of its own: a second tab, named after its class.
    HWND button = WindowFromHex(helper_.Ask("child " + HexOf(target) + " Button Press"));
    dialog = OpenStyleEditor(button, kEditStylesCommand);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 1044), TCM_GETITEMCOUNT, 0, 0), 2);
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(dialog));
    QuitHelper();
}

TEST_F(windowlogRun, StyleChangeToAWindowThatIsGoneNamesTheWindowAndTheReason) {
    Start();
    HWND target = Create("LogStyleGone");
    HWND dialog = OpenStyleEditor(target, kEditStylesCommand);
    ASSERT_NE(dialog, nullptr);
    Destroy(target);
    Click(dialog, IDOK);
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] {
        for (HWND window : TopLevelWindowsOf(vistrel_->ProcessId(), L"#32770"))
            if (window != dialog && IsWindowVisible(window)) box = window;
        return box != nullptr;
    }, kPatienceMs));
    std::wstring text = FullTextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(text.find(Hex8(target)), std::wstring::npos) << testsupport::Narrow(text);
    EXPECT_NE(text.find(L"LogStyleGone"), std::wstring::npos) << testsupport::Narrow(text);
    EXPECT_NE(text.find(L"no longer exists"), std::wstring::npos) << testsupport::Narrow(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntilGone(box));
    EXPECT_TRUE(WaitUntilGone(dialog));
    QuitHelper();
}
