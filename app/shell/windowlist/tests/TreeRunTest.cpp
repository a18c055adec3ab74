// The real Vistrel.exe with the window list: windows of a helper process come
// and go in the tree from the watcher's window events, and the picker frames
// and selects a helper window during a synthesized drag.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include "Eventually.h"
#include "RemoteControls.h"
#include "ScreenPixels.h"
#include "SyntheticInput.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "WindowBurst.h"

using testsupport::HelperProcess;
using testsupport::HexOf;
using testsupport::PumpUntil;
using testsupport::WindowFromHex;

namespace {
const UINT kHighlightCommand = 1137;

// The window's text as the system keeps it: nothing is sent to the window.
std::wstring WindowTextOf(HWND window) {
    wchar_t text[8192] = L"";
    GetWindowTextW(window, text, 8192);
    return text;
}

class treeRun : public ::testing::Test {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        frame_ = vistrel_.StartAndWaitForFrame();
        ASSERT_NE(frame_, nullptr);
        HWND bar = vistrel_.Bar(L"Window List");
        ASSERT_NE(bar, nullptr);
        panel_ = FindWindowExW(bar, nullptr, L"Vistrel-windowlist", nullptr);
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return Watcher() != nullptr; }, 10000));
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
    }
    void TearDown() override {
        helper_.Ask("quit");
        if (frame_) PostMessageW(frame_, WM_CLOSE, 0, 0);
        if (!vistrel_.WaitForExit(20000)) vistrel_.Kill();
    }

    HWND Watcher() const {
        std::vector<HWND> found = TopLevelWindowsOf(vistrel_.ProcessId(), L"Vistrel-watcher");
        return found.empty() ? nullptr : found[0];
    }
    HWND TreeControl() const { return FindWindowExW(panel_, nullptr, WC_TREEVIEWW, nullptr); }
    // The page of the quick info bar; its window text is what the bar shows.
    HWND QuickInfoPage() const {
        HWND bar = vistrel_.Bar(L"Quick Info");
        return bar ? FindWindowExW(bar, nullptr, L"Marklet_Window_Class_001", nullptr) : nullptr;
    }
    HWND Tabs() const { return FindWindowExW(panel_, nullptr, WC_TABCONTROLW, nullptr); }
    // A visible pop-up of Vistrel of this class; null when there is none.
    HWND Shown(const wchar_t* className) const {
        for (HWND window : TopLevelWindowsOf(vistrel_.ProcessId(), className))
            if (IsWindowVisible(window)) return window;
        return nullptr;
    }
    // Waits for a visible pop-up of Vistrel of this class placed exactly over `rect`.
    HWND ShownOver(const wchar_t* className, const RECT& rect) const {
        HWND found = nullptr;
        bool placed = PumpUntil(
            [&] {
                found = Shown(className);
                RECT at;
                return found && GetWindowRect(found, &at) && EqualRect(&at, &rect);
            },
            5000);
        return placed ? found : nullptr;
    }
    HWND Create(const std::string& className, const std::string& title) {
        return WindowFromHex(helper_.Ask("create " + className + " " + title));
    }
    HWND Child(HWND parent, const std::string& className, const std::string& title) {
        return WindowFromHex(helper_.Ask("child " + HexOf(parent) + " " + className + " " + title));
    }
    void Do(const std::string& command) { ASSERT_EQ(helper_.Ask(command), "ok") << command; }

    VistrelProcess vistrel_;
    HelperProcess helper_;
    HWND frame_ = nullptr;
    HWND panel_ = nullptr;
};

void PressKey(WORD key, bool down) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

int ChildCount(HWND parent) {
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

LPARAM ValueOf(HWND window) { return reinterpret_cast<LPARAM>(window); }

// What the window list's menu shows enabled, item by item (separators left
// out), with a window or without: its window commands need one.
std::vector<bool> ListMenuRows(bool withWindow) {
    const UINT windowCommands[] = {1127, 1128, 1137, 1140, 1119, 1118, 1117, 1143};
    std::vector<bool> rows;
    HMENU menu = LoadProgramMenu(1007);
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    for (int index = 0; popup && index < GetMenuItemCount(popup); ++index) {
        if (GetMenuState(popup, index, MF_BYPOSITION) & MF_SEPARATOR) continue;
        UINT id = GetMenuItemID(popup, index);
        rows.push_back(withWindow || std::find(std::begin(windowCommands), std::end(windowCommands), id) ==
                                         std::end(windowCommands));
    }
    if (menu) DestroyMenu(menu);
    return rows;
}

// ManyWindows.exe with `count` windows, made before Vistrel starts so that
// they come with its first tree.
::testing::AssertionResult StartManyWindows(HelperProcess& many, int count) {
    if (!many.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"ManyWindows.exe")))
        return ::testing::AssertionFailure() << "ManyWindows.exe did not start";
    std::string ready;
    if (!many.ReadLine(ready, 10000)) return ::testing::AssertionFailure() << "ManyWindows.exe is not ready";
    std::string made = many.Ask("build " + std::to_string(count), 300000);
    if (made != "ok") return ::testing::AssertionFailure() << "build " << count << ": " << made;
    return ::testing::AssertionSuccess();
}

POINT TopLeft(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}
}  // namespace

TEST_F(treeRun, HelperWindowsComeAndGoWithTheirWindowEvents) {
    RemoteTree tree(TreeControl());
    HTREEITEM root = tree.Root();
    ASSERT_NE(root, nullptr);

    HWND top = Create("TreeRunTop", "Run top");
    HWND child = Child(top, "TreeRunChild", "Run child");
    ASSERT_TRUE(Eventually([&] { return tree.Find(ValueOf(child)) != nullptr; }));
    HTREEITEM topItem = tree.Find(ValueOf(top));
    ASSERT_NE(topItem, nullptr);
    EXPECT_EQ(tree.Parent(topItem), root);
    EXPECT_EQ(tree.Parent(tree.Find(ValueOf(child))), topItem);
    EXPECT_NE(tree.Text(topItem).find(L"TreeRunTop  \"Run top\""), std::wstring::npos);
    // Marks that a tree built again would lose; they stay while it is changed item by item.
    ASSERT_TRUE(tree.SetState(root, TVIS_CUT, TVIS_CUT));
    ASSERT_TRUE(tree.SetState(topItem, TVIS_CUT, TVIS_CUT));

    Do("destroy " + HexOf(child));
    EXPECT_TRUE(Eventually([&] { return tree.Find(ValueOf(child)) == nullptr; }));
    EXPECT_EQ(tree.Find(ValueOf(top)), topItem);
    EXPECT_EQ(tree.State(topItem, TVIS_CUT), UINT(TVIS_CUT));
    Do("destroy " + HexOf(top));
    EXPECT_TRUE(Eventually([&] { return tree.Find(ValueOf(top)) == nullptr; }));
    EXPECT_EQ(tree.Root(), root);
    EXPECT_EQ(tree.State(tree.Root(), TVIS_CUT), UINT(TVIS_CUT));

    // The "Process" tab lists the helper's new window under the helper's process.
    RECT tab = RemoteTabRect(Tabs(), 1);
    ASSERT_TRUE(testsupport::ClickAt({(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}));
    HWND before = tree.Control();
    ASSERT_TRUE(PumpUntil([&] { return TreeControl() && TreeControl() != before; }, 10000));
    RemoteTree byProcess(TreeControl());
    HWND later = Create("TreeRunLater", "Later");
    ASSERT_TRUE(Eventually([&] { return byProcess.Find(ValueOf(later)) != nullptr; }));
    HTREEITEM processItem = byProcess.Parent(byProcess.Find(ValueOf(later)));
    EXPECT_EQ(byProcess.Value(processItem), static_cast<LPARAM>(helper_.ProcessId()));
    EXPECT_EQ(byProcess.Parent(processItem), byProcess.Root());
    EXPECT_NE(byProcess.Text(processItem).find(L"WindowHelper.exe"), std::wstring::npos);
    Do("destroy " + HexOf(later));
    EXPECT_TRUE(Eventually([&] { return byProcess.Find(ValueOf(later)) == nullptr; }));
}

TEST_F(treeRun, PickerFramesTheWindowUnderTheDragAndSelectsIt) {
    HWND target = Create("TreePickTarget", "Pick me");
    Do("move " + HexOf(target) + " 1010 770 240 200");  // clear of Vistrel's frame
    RemoteTree tree(TreeControl());
    ASSERT_TRUE(Eventually([&] { return tree.Find(ValueOf(target)) != nullptr; }));
    RECT targetRect;
    GetWindowRect(target, &targetRect);

    // The pointer moves as a user's would; the button goes to the strip as
    // messages, because a button pressed by SendInput is not pressed for the X
    // server, and Wine then reports it released as soon as an X window appears.
    RECT panel;
    GetWindowRect(panel_, &panel);
    POINT press = {panel.left + 60, panel.top + 20};
    ASSERT_TRUE(testsupport::MovePointerTo(press));
    PostMessageW(panel_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 20));
    ASSERT_TRUE(testsupport::MovePointerTo({panel.left + 300, panel.top + 300}));
    POINT drop = testsupport::CentreOf(target);
    ASSERT_TRUE(testsupport::MovePointerTo(drop));

    ASSERT_NE(ShownOver(L"corvane-draghighlight", targetRect), nullptr);
    HWND tip = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (tip = Shown(L"corvane-TrackingToolTip")) != nullptr; }, 5000));
    wchar_t description[4096] = L"";
    GetWindowTextW(FindWindowExW(tip, nullptr, L"Marklet_Window_Class_001", nullptr), description, 4096);
    EXPECT_NE(std::wstring(description).find(L"TreePickTarget"), std::wstring::npos);
    // Black, red, black from the edge inwards; the target's own inside shows through.
    testsupport::PumpFor(300);
    int middleY = (targetRect.top + targetRect.bottom) / 2;
    testsupport::PixelImage edge =
        testsupport::CaptureScreen({targetRect.left, middleY, targetRect.left + 10, middleY + 1});
    EXPECT_EQ(edge.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(edge.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(edge.At(2, 0), RGB(0, 0, 0));
    EXPECT_NE(edge.At(6, 0), RGB(255, 0, 0));
    RECT around = {targetRect.left - 20, targetRect.top - 20, targetRect.right + 20, targetRect.bottom + 20};
    testsupport::SaveScreenshot(testsupport::CaptureScreen(around), L"picker_frame.bmp");

    // Shift held at the drop opens a properties view of the dropped-on window as well.
    HWND mdiClient = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
    int viewsBefore = ChildCount(mdiClient);
    PressKey(VK_SHIFT, true);
    testsupport::PumpFor(300);  // Vistrel takes the key before the posted button message
    POINT dropInPanel = drop;
    ScreenToClient(panel_, &dropInPanel);
    PostMessageW(panel_, WM_LBUTTONUP, 0, MAKELPARAM(dropInPanel.x, dropInPanel.y));
    EXPECT_TRUE(Eventually([&] { return tree.Value(tree.Selection()) == ValueOf(target); }));
    EXPECT_TRUE(Eventually([&] { return ChildCount(mdiClient) == viewsBefore + 1; }, 5000));
    PressKey(VK_SHIFT, false);
    EXPECT_TRUE(PumpUntil([&] { return !Shown(L"corvane-draghighlight") && !Shown(L"corvane-TrackingToolTip"); },
                          5000));

    // Highlight (Ctrl+L) blinks a red frame around the selected window, then it goes by itself.
    PostMessageW(frame_, WM_COMMAND, kHighlightCommand, 0);
    HWND flash = ShownOver(L"corvane-highlight", targetRect);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(flash); }, 5000));
}

TEST_F(treeRun, QuickInfoDescribesTheWindowAndPixelUnderThePointer) {
    HWND page = QuickInfoPage();
    ASSERT_NE(page, nullptr);
    // DemoWindow shows a field of red 220 at the screen's (100, 100), above Vistrel's frame.
    testsupport::HelperProcess demo;
    ASSERT_TRUE(demo.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"DemoWindow.exe")));
    ASSERT_TRUE(Eventually([] { return FindWindowW(L"SuiteDemoWindow", nullptr) != nullptr; }));
    testsupport::PumpFor(300);
    ASSERT_TRUE(testsupport::MovePointerTo({105, 105}));
    auto pageText = [&] { return WindowTextOf(page); };
    EXPECT_TRUE(Eventually([&] { return pageText().find(L"220, 000, 000") != std::wstring::npos; }, 5000))
        << testsupport::Narrow(pageText());
    std::wstring text = pageText();
    EXPECT_NE(text.find(L"DC, 00, 00"), std::wstring::npos);
    EXPECT_NE(text.find(L"#DC0000"), std::wstring::npos);
    EXPECT_NE(text.find(L"SuiteDemoWindow"), std::wstring::npos);
    PostMessageW(FindWindowW(L"SuiteDemoWindow", nullptr), WM_CLOSE, 0, 0);
    EXPECT_TRUE(demo.Wait(5000));
}

// While the pointer rests on one pixel of one window, the quick info bar asks
// that window nothing: a list box whose thread stops answering keeps the
// selection it reported (-1), where a query that timed out would give 0.
TEST_F(treeRun, QuickInfoAsksARestingWindowNothing) {
    HWND page = QuickInfoPage();
    ASSERT_NE(page, nullptr);
    HWND top = Create("QuickRestTop", "Resting");
    Do("move " + HexOf(top) + " 1010 770 240 200");  // clear of Vistrel's frame
    HWND list = Child(top, "ListBox", "list");
    RECT listRect;
    GetWindowRect(list, &listRect);
    ASSERT_TRUE(testsupport::MovePointerTo({listRect.left + 10, listRect.top + 10}));
    auto pageText = [&] { return WindowTextOf(page); };
    ASSERT_TRUE(Eventually([&] { return pageText().find(L"Selected item -1") != std::wstring::npos; }, 5000))
        << testsupport::Narrow(pageText());
    // The pointer's move may still be on its way through the display's events:
    // the hang starts once the page has stayed as it is for a while.
    std::wstring settled = pageText();
    for (int still = 0, looks = 0; still < 10 && looks < 50; ++looks) {
        testsupport::PumpFor(100);
        std::wstring now = pageText();
        still = now == settled ? still + 1 : 0;
        settled = now;
    }
    ASSERT_NE(settled.find(L"Selected item -1"), std::wstring::npos) << testsupport::Narrow(settled);

    ASSERT_TRUE(helper_.WriteLine("hang 3000"));
    ASSERT_TRUE(PumpUntil(
        [&] {
            DWORD_PTR result = 0;
            return !SendMessageTimeoutW(list, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result);
        },
        5000));
    POINT restedAt = {};
    GetCursorPos(&restedAt);
    testsupport::PumpFor(1000);  // many ticks of the bar while the list box cannot answer
    POINT pointer = {};
    GetCursorPos(&pointer);
    EXPECT_NE(pageText().find(L"Selected item -1"), std::wstring::npos)
        << "pointer at " << restedAt.x << "," << restedAt.y << " before the ticks and " << pointer.x << ","
        << pointer.y << " after, over the list: " << (WindowFromPoint(pointer) == list) << "\n"
        << testsupport::Narrow(pageText());
    std::string answer;
    EXPECT_TRUE(helper_.ReadLine(answer, 10000));  // the hang's "ok"
}

TEST_F(treeRun, ContextMenuMessagesOpensTheMessageWindowOfTheItemsWindow) {
    HWND target = Create("TreeMenuTarget", "Menu target");
    // A shown event puts the item in again: the click must come after the
    // last one, which the list has taken once it follows a hide and a show.
    ASSERT_TRUE(ListFollowsHideAndShow(TreeControl(), helper_, target, 20000));
    RemoteTree tree(TreeControl());
    HTREEITEM item = nullptr;
    ASSERT_TRUE(Eventually([&] { return (item = tree.Find(ValueOf(target))) != nullptr; }));
    SendMessageW(tree.Control(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT label = tree.LabelRect(item);

    // A right click on the item, as the tree reports it to its parent.
    POINT at = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    PostMessageW(panel_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.Control()), MAKELPARAM(at.x, at.y));
    HWND menu = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (menu = Shown(L"#32768")) != nullptr; }, 5000));
    PostMessageW(menu, WM_CHAR, L'm', 0);  // "&Messages..."

    wchar_t title[128];
    swprintf(title, 128, L"Messages %08lX: (TreeMenuTarget)", static_cast<unsigned long>(ValueOf(target)));
    HWND mdiClient = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
    EXPECT_TRUE(Eventually([&] { return FindWindowExW(mdiClient, nullptr, nullptr, title) != nullptr; }))
        << testsupport::Narrow(title);
    EXPECT_EQ(tree.Value(tree.Selection()), ValueOf(target));
}

// Shift+F10 or the menu key on the window list (the tree reports either to
// its parent as a context menu at -1, -1): the menu opens just below the
// selected item's label, scrolled into view, with its window commands on,
// and acts on that item's window; with nothing selected it opens at the
// tree's top-left corner with the window commands off.
TEST_F(treeRun, KeyboardContextMenuOpensAtTheSelectedItemAndActsOnIt) {
    HWND target = Create("TreeKeyTarget", "Key target");
    ASSERT_TRUE(ListFollowsHideAndShow(TreeControl(), helper_, target, 20000));
    RemoteTree tree(TreeControl());
    HTREEITEM item = nullptr;
    ASSERT_TRUE(Eventually([&] { return (item = tree.Find(ValueOf(target))) != nullptr; }));
    // Away from where the menus open, so that no item is highlighted.
    ASSERT_TRUE(testsupport::MovePointerTo({1270, 1010}));
    auto openFromKeyboard = [&] {
        PostMessageW(panel_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.Control()), MAKELPARAM(-1, -1));
        HWND menu = nullptr;
        PumpUntil([&] { return (menu = Shown(L"#32768")) != nullptr; }, 5000);
        testsupport::PumpFor(300);  // drawn
        return menu;
    };

    SendMessageW(tree.Control(), TVM_SELECTITEM, TVGN_CARET, 0);
    ASSERT_EQ(tree.Selection(), nullptr);
    HWND menu = openFromKeyboard();
    ASSERT_NE(menu, nullptr);
    POINT corner = {0, 0};
    ClientToScreen(tree.Control(), &corner);
    EXPECT_EQ(TopLeft(menu).x, corner.x);
    EXPECT_EQ(TopLeft(menu).y, corner.y);
    EXPECT_EQ(MenuRowsAsDrawn(menu), ListMenuRows(false));
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Shown(L"#32768"); }, 5000));

    SendMessageW(tree.Control(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SendMessageW(tree.Control(), WM_VSCROLL, SB_TOP, 0);
    menu = openFromKeyboard();
    ASSERT_NE(menu, nullptr);
    RECT label = tree.LabelRect(item);
    RECT client;
    GetClientRect(tree.Control(), &client);
    MapWindowPoints(tree.Control(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_GE(label.top, client.top);
    EXPECT_LE(label.bottom, client.bottom);
    EXPECT_EQ(TopLeft(menu).x, label.left);
    EXPECT_EQ(TopLeft(menu).y, label.bottom);
    EXPECT_EQ(MenuRowsAsDrawn(menu), ListMenuRows(true));
    PostMessageW(menu, WM_CHAR, L'p', 0);  // "&Properties..."
    wchar_t title[128];
    swprintf(title, 128, L"Properties %08lX: (TreeKeyTarget)", static_cast<unsigned long>(ValueOf(target)));
    HWND mdiClient = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
    EXPECT_TRUE(Eventually([&] { return FindWindowExW(mdiClient, nullptr, nullptr, title) != nullptr; }))
        << testsupport::Narrow(title);
}

// A row wider than the bar is shown in full by the tree's own tooltip. The
// tooltip is made, top-most and owned by no window (an owned one kept the
// frame from being made "always on top"); where the tree control shows it,
// hovering over a cut-off row shows the row's whole text.
TEST_F(treeRun, CutOffRowsShowInFullInTheTreesTooltip) {
    HWND control = TreeControl();
    EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & TVS_NOTOOLTIPS, 0);
    HWND tip = reinterpret_cast<HWND>(SendMessageW(control, TVM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    wchar_t className[64] = L"";
    GetClassNameW(tip, className, 64);
    EXPECT_STREQ(className, TOOLTIPS_CLASSW);
    DWORD process = 0;
    GetWindowThreadProcessId(tip, &process);
    EXPECT_EQ(process, vistrel_.ProcessId());
    EXPECT_NE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindow(tip, GW_OWNER), nullptr);

    std::string title = "Long row " + std::string(120, 'w') + " end";
    HWND target = Create("TreeLongRow", title);
    RemoteTree tree(control);
    HTREEITEM item = nullptr;
    ASSERT_TRUE(Eventually([&] { return (item = tree.Find(ValueOf(target))) != nullptr; }));
    SendMessageW(control, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT label = tree.LabelRect(item), client;
    GetClientRect(control, &client);
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ASSERT_GT(label.right, client.right) << "the row is not cut off";
    ASSERT_TRUE(testsupport::MovePointerTo({(label.left + client.right) / 2, (label.top + label.bottom) / 2}));
    bool shown = PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 3000);
    if (shown) {
        EXPECT_NE(WindowTextOf(tip).find(testsupport::Widen(title)), std::wstring::npos)
            << testsupport::Narrow(WindowTextOf(tip));
    } else {
        // Wine's tree control keeps its tooltip hidden for cut-off rows.
        printf("no tooltip was shown over the cut-off row\n");
    }
}

// Another process makes a thousand windows and destroys them again, as fast
// as it can, its hooks reporting every one: two seconds after its last window
// is gone the list is what it was before the burst, at no moment does it hold
// more than 50 rows of windows that are already gone, and a window made after
// the burst is listed at once.
TEST_F(treeRun, ListIsRightTwoSecondsAfterABurstOfAThousandWindows) {
    WindowBurstOutcome burst = RunWindowBurst(TreeControl(), helper_, 1000, 30000);
    ASSERT_EQ(burst.problem, "");
    printf("burst of %d windows in %lu ms: the list settled %ld ms after it, at most %d rows of gone windows and "
           "%d of the burst's at one look (%d reads of every row, the slowest %lu ms)\n",
           burst.windows, static_cast<unsigned long>(burst.burstMs), burst.settledMs, burst.mostGoneRows,
           burst.mostBurstRows, burst.reads, static_cast<unsigned long>(burst.slowestReadMs));
    EXPECT_GE(burst.settledMs, 0) << "the list was not back to the desktop's truth 30 s after the burst";
    EXPECT_LE(burst.settledMs, 2000);
    EXPECT_LE(burst.mostGoneRows, 50);
    HWND after = Create("TreeAfterBurst", "After");
    RemoteTree tree(TreeControl());
    EXPECT_TRUE(Eventually([&] { return tree.Find(ValueOf(after)) != nullptr; }, 2000));
}

// While the window list is rebuilt with thousands of windows the main window
// keeps answering: a second thread sends it a timed message every 20 ms and
// none of them waits longer than 100 ms.
TEST(treeRunBusy, MainWindowAnswersWhileFiveThousandWindowsAreListed) {
    HelperProcess many;
    ASSERT_TRUE(StartManyWindows(many, 5000));
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    HWND panel = FindWindowExW(vistrel.Bar(L"Window List"), nullptr, L"Vistrel-windowlist", nullptr);
    HWND tree = FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr);
    ASSERT_NE(tree, nullptr);
    // The tree control counts its completed rebuilds in a property.
    auto rebuilds = [&] { return reinterpret_cast<UINT_PTR>(GetPropW(tree, L"Vistrel-rebuilds")); };
    ASSERT_TRUE(PumpUntil([&] { return rebuilds() >= 1; }, 60000));

    std::atomic<bool> stop{false};
    std::vector<double> waits;
    std::thread prober([&] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        while (!stop) {
            LARGE_INTEGER sent, answered;
            QueryPerformanceCounter(&sent);
            DWORD_PTR result = 0;
            SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
            QueryPerformanceCounter(&answered);
            waits.push_back(double(answered.QuadPart - sent.QuadPart) * 1000.0 / double(frequency.QuadPart));
            Sleep(20);
        }
    });
    UINT_PTR before = rebuilds();
    PostMessageW(frame, WM_COMMAND, 1129, 0);  // "Refresh window list"
    bool rebuilt = PumpUntil([&] { return rebuilds() > before; }, 120000);
    stop = true;
    prober.join();
    ASSERT_TRUE(rebuilt);
    EXPECT_GE(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5000);
    EXPECT_GE(waits.size(), 5u);
    double longest = waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
    EXPECT_LE(longest, 100.0) << waits.size() << " timed messages";
    printf("%d timed messages during the rebuild, the longest waited %.1f ms\n", int(waits.size()), longest);

    PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!vistrel.WaitForExit(20000)) vistrel.Kill();
    many.Ask("quit", 20000);
}

namespace {
// Every window item below the root, by window, with its parent item's value.
std::map<LPARAM, LPARAM> ListedWithParents(RemoteTree& tree) {
    std::map<LPARAM, LPARAM> listed;
    std::function<void(HTREEITEM, LPARAM)> walk = [&](HTREEITEM first, LPARAM parent) {
        for (HTREEITEM item = first; item; item = tree.Sibling(item)) {
            LPARAM value = tree.Value(item);
            listed[value] = parent;
            walk(tree.Child(item), value);
        }
    };
    if (HTREEITEM root = tree.Root()) walk(tree.Child(root), tree.Value(root));
    return listed;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The windows of a process whose text holds `part`, case aside, with their
// ancestors: what the filtered tree must hold of them. Each with its parent.
std::map<LPARAM, LPARAM> MatchesWithAncestors(DWORD process, const std::wstring& part) {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::map<LPARAM, LPARAM> expected;
    for (HWND top : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(top, &owner);
        if (owner != process) continue;
        std::vector<HWND> family = {top};
        EnumChildWindows(top, CollectWindow, reinterpret_cast<LPARAM>(&family));
        for (HWND window : family) {
            std::wstring text = WindowTextOf(window);
            CharLowerBuffW(&text[0], DWORD(text.size()));
            if (text.find(part) == std::wstring::npos) continue;
            for (HWND at = window; at && at != GetDesktopWindow(); at = GetAncestor(at, GA_PARENT))
                expected[ValueOf(at)] = ValueOf(GetAncestor(at, GA_PARENT));
        }
    }
    return expected;
}

void TypeText(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = *c;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Sleep(20);
    }
}

// The clipboard, emptied before a copy and read back as Unicode text after it.
void ClearClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

std::wstring ClipboardUnicodeText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}
}  // namespace

// A desktop of 10,000 windows of a helper: Ctrl+E takes the focus to the
// filter box, and typing "window 99" leaves in the tree exactly the windows
// whose text holds it and their ancestors, under their parents. While
// filtered, a new window that passes appears and one that does not stays
// out until its text changes to pass. Escape empties the box and the whole
// tree is back.
TEST(treeRunFilter, TenThousandWindowsNarrowToTheMatchesAndTheirAncestors) {
    HelperProcess many;
    ASSERT_TRUE(StartManyWindows(many, 10000));
    HelperProcess helper;
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    HWND panel = FindWindowExW(vistrel.Bar(L"Window List"), nullptr, L"Vistrel-windowlist", nullptr);
    HWND treeControl = FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr);
    HWND box = FindWindowExW(panel, nullptr, L"Edit", nullptr);
    ASSERT_NE(treeControl, nullptr);
    ASSERT_NE(box, nullptr);
    // The first tree of 10,000 windows took up to two minutes on a busy machine.
    ASSERT_TRUE(PumpUntil([&] { return GetPropW(treeControl, L"Vistrel-rebuilds") != nullptr; }, 300000));
    ASSERT_TRUE(PumpUntil([&] { return !TopLevelWindowsOf(vistrel.ProcessId(), L"Vistrel-watcher").empty(); }, 10000));
    RemoteTree tree(treeControl);
    ASSERT_GE(SendMessageW(treeControl, TVM_GETCOUNT, 0, 0), 10000);

    std::map<LPARAM, LPARAM> expected = MatchesWithAncestors(many.ProcessId(), L"window 99");
    ASSERT_GT(expected.size(), 100u);
    // "Window 99" itself is selected while filtered.
    LPARAM kept = 0;
    for (const auto& entry : expected)
        if (WindowTextOf(reinterpret_cast<HWND>(entry.first)) == L"Window 99") kept = entry.first;
    ASSERT_NE(kept, 0);

    ASSERT_TRUE(testsupport::ClickAt(testsupport::CentreOf(treeControl)));
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(frame) == treeControl; }, 5000));
    const LRESULT fullCount = SendMessageW(treeControl, TVM_GETCOUNT, 0, 0);
    PressKey(VK_CONTROL, true);
    PressKey('E', true);
    PressKey('E', false);
    PressKey(VK_CONTROL, false);
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(frame) == box; }, 5000));
    TypeText(L"Window 99");

    // The root and the expected windows, nothing else.
    auto countIs = [&](LRESULT count) { return SendMessageW(treeControl, TVM_GETCOUNT, 0, 0) == count; };
    EXPECT_TRUE(Eventually([&] { return countIs(LRESULT(expected.size()) + 1); }, 30000))
        << SendMessageW(treeControl, TVM_GETCOUNT, 0, 0) << " items for " << expected.size() << " windows";
    EXPECT_TRUE(ListedWithParents(tree) == expected);
    // Ctrl+C in the box copies the box's text, not the frame's selection.
    ClearClipboard();
    SendMessageW(box, EM_SETSEL, 0, -1);
    PressKey(VK_CONTROL, true);
    PressKey('C', true);
    PressKey('C', false);
    PressKey(VK_CONTROL, false);
    EXPECT_TRUE(Eventually([&] { return ClipboardUnicodeText() == L"Window 99"; }, 5000))
        << "clipboard: " << testsupport::Narrow(ClipboardUnicodeText());
    HTREEITEM keptItem = tree.Find(kept);
    ASSERT_NE(keptItem, nullptr);
    SendMessageW(treeControl, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(keptItem));

    HWND unrelated = WindowFromHex(helper.Ask("create TreeFilterLive unrelated"));
    HWND passing = WindowFromHex(helper.Ask("create TreeFilterLive Window 99 live"));
    // Events are applied in order: once the later window is listed, the
    // earlier one's creation has been applied too.
    EXPECT_TRUE(Eventually([&] { return tree.Find(ValueOf(passing)) != nullptr; }, 10000));
    EXPECT_EQ(tree.Find(ValueOf(unrelated)), nullptr);
    ASSERT_EQ(helper.Ask("settext " + HexOf(unrelated) + " Window 99 renamed"), "ok");
    EXPECT_TRUE(Eventually([&] { return tree.Find(ValueOf(unrelated)) != nullptr; }, 10000));

    // The helper's new windows took the keyboard, and may lie over the box:
    // they move away, and a click gives the keyboard back to the box.
    for (HWND moved : {unrelated, passing}) ASSERT_EQ(helper.Ask("move " + HexOf(moved) + " 1000 800 100 100"), "ok");
    ASSERT_TRUE(testsupport::ClickAt(testsupport::CentreOf(box)));
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(frame) == box; }, 5000));
    PressKey(VK_ESCAPE, true);
    PressKey(VK_ESCAPE, false);
    // Every window is back, the two new ones too (and whatever else the desktop made meanwhile).
    EXPECT_TRUE(Eventually([&] { return SendMessageW(treeControl, TVM_GETCOUNT, 0, 0) >= fullCount + 2; }, 30000))
        << SendMessageW(treeControl, TVM_GETCOUNT, 0, 0) << " items, " << fullCount << " before";
    EXPECT_EQ(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0), 0);

    PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!vistrel.WaitForExit(20000)) vistrel.Kill();
    helper.Ask("quit");
    many.Ask("quit", 20000);
}
