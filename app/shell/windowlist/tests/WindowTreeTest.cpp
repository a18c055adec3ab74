// The window list's trees in this process, filled with the real windows of a
// separate helper process: where each window goes, which are left out, and
// how single window events change the tree.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include "ProcessWindowTree.h"
#include "Settings.h"
#include "TestSupport.h"
#include "TreeHost.h"
#include "VistrelProcess.h"
#include "WindowListPanel.h"

using testsupport::HelperProcess;
using testsupport::WindowFromHex;

namespace {
class treeModel : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Instance().ResetToDefaults();
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        process_ = std::stoul(helper_.Ask("pid"));
    }
    void TearDown() override { helper_.Ask("quit"); }

    HWND Create(const std::string& className, const std::string& title) {
        return WindowFromHex(helper_.Ask("create " + className + " " + title));
    }
    HWND Child(HWND parent, const std::string& className, const std::string& title) {
        return WindowFromHex(helper_.Ask("child " + testsupport::HexOf(parent) + " " + className + " " + title));
    }
    void Do(const std::string& verb, HWND window) { ASSERT_EQ(helper_.Ask(verb + " " + testsupport::HexOf(window)), "ok"); }

    HelperProcess helper_;
    DWORD process_ = 0;
};

std::wstring HandleText(HWND window) {
    wchar_t text[16];
    swprintf(text, 16, L"%8.8lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}
}  // namespace

TEST_F(treeModel, ListsWindowsUnderTheirParentsWithTextAndClassIcon) {
    HWND top = Create("TreeTopClass", "Top window");
    HWND button = Child(top, "Button", "Press");
    TreeHost host(false);
    HTREEITEM root = host.Tree().Rebuild();

    HTREEITEM topItem = host.Tree().ItemOf(top), buttonItem = host.Tree().ItemOf(button);
    ASSERT_NE(topItem, nullptr);
    ASSERT_NE(buttonItem, nullptr);
    EXPECT_EQ(host.Parent(topItem), root);
    EXPECT_EQ(host.Parent(buttonItem), topItem);
    EXPECT_EQ(host.Text(topItem), HandleText(top) + L": TreeTopClass  \"Top window\"");
    EXPECT_EQ(host.Text(buttonItem), HandleText(button) + L": Button  \"Press\"");
    // "Button" has a picture in class-icons; a class without one and without window icons gets image 0.
    EXPECT_GT(host.Images().Cached(L"button"), WindowImages::kProcess);
    EXPECT_EQ(host.Image(buttonItem), host.Images().Cached(L"Button"));
    EXPECT_EQ(host.Image(topItem), WindowImages::kGenericWindow);
    EXPECT_TRUE(Settings::Instance().knownClasses.Contains(L"TreeTopClass"));
}

TEST_F(treeModel, HiddenWindowsByTabAndSetting) {
    struct Case {
        bool byProcess;
        bool showHidden;
        bool parentVisible;
        bool childVisible;
        const char* expected;  // "parent", "process" or "none"
    };
    const Case cases[] = {
        {false, true, false, true, "none"},     {false, false, true, false, "none"},
        {false, true, true, false, "parent"},   {true, true, false, true, "parent"},
        {true, false, false, true, "process"},  {true, false, true, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byProcess ? "process tab" : "window tab") + (c.showHidden ? ", hidden shown" : "") +
                     (c.parentVisible ? ", parent visible" : ", parent hidden") +
                     (c.childVisible ? ", child visible" : ", child hidden"));
        Settings::Instance().showHiddenWindows = c.showHidden;
        HWND parent = Create("TreeHideParent", "parent");
        HWND child = Child(parent, "TreeHideChild", "child");
        if (!c.childVisible) Do("hide", child);
        if (!c.parentVisible) Do("hide", parent);
        TreeHost host(c.byProcess);
        host.Tree().Rebuild();
        HTREEITEM item = host.Tree().ItemOf(child);
        std::string where = !item ? "none"
                            : host.Parent(item) == host.Tree().ItemOf(parent) ? "parent"
                            : c.byProcess && host.Parent(item) ==
                                                 static_cast<ProcessWindowTree&>(host.Tree()).ProcessItem(process_)
                                ? "process"
                                : "elsewhere";
        EXPECT_EQ(where, c.expected);
        Do("destroy", parent);
    }
}

TEST_F(treeModel, CreatedWindowGoesUnderItsParentWhichFlashesBold) {
    HWND top = Create("TreeEventTop", "top");
    TreeHost host(false);
    host.Tree().Rebuild();
    HWND child = Child(top, "TreeEventChild", "new");
    ASSERT_EQ(host.Tree().ItemOf(child), nullptr);

    host.Tree().AddWindow(child, true, true);
    HTREEITEM topItem = host.Tree().ItemOf(top);
    ASSERT_NE(host.Tree().ItemOf(child), nullptr);
    EXPECT_EQ(host.Parent(host.Tree().ItemOf(child)), topItem);
    EXPECT_TRUE(host.Bold(topItem));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !host.Bold(topItem); }, 2000));

    // Re-adding the parent (as its shown event does) keeps one item per window,
    // with its children under the new item; a selection in the branch stays on its window.
    for (HWND selected : {top, child}) {
        host.Tree().SelectWindow(selected);
        ASSERT_EQ(host.Tree().SelectedWindow(), selected);
        host.Tree().AddWindow(top, true, false);
        EXPECT_EQ(host.Parent(host.Tree().ItemOf(child)), host.Tree().ItemOf(top));
        EXPECT_EQ(host.Tree().SelectedWindow(), selected);
        EXPECT_EQ(TreeView_GetSelection(host.Tree().Control()), host.Tree().ItemOf(selected));
    }

    Do("destroy", child);
    host.Tree().RemoveWindow(child);
    EXPECT_EQ(host.Tree().ItemOf(child), nullptr);
    EXPECT_FALSE(host.Tree().HasEntry(child));
    EXPECT_EQ(TreeView_GetChild(host.Tree().Control(), host.Tree().ItemOf(top)), nullptr);
}

// Queued events wait for the message loop and are applied there in the order
// they came, a change asked for meanwhile going behind them.
TEST_F(treeModel, QueuedEventsApplyInOrderFromTheMessageLoop) {
    HWND top = Create("TreeQueueTop", "top");
    TreeHost host(false);
    host.Tree().Rebuild();
    HWND gone = Child(top, "TreeQueueChild", "gone");
    HWND kept = Child(top, "TreeQueueChild", "kept");
    host.Pass({WindowEvent::Created(gone, WString()), WindowEvent::Created(kept, WString())});
    host.Tree().RemoveWindow(gone);
    host.Tree().SelectWindow(kept);
    EXPECT_TRUE(host.Tree().EventsPending());
    EXPECT_EQ(host.Tree().ItemOf(kept), nullptr);

    ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.Tree().EventsPending(); }, 10000));
    HTREEITEM topItem = host.Tree().ItemOf(top);
    EXPECT_FALSE(host.Tree().HasEntry(gone));
    ASSERT_NE(host.Tree().ItemOf(kept), nullptr);
    EXPECT_EQ(host.Parent(host.Tree().ItemOf(kept)), topItem);
    EXPECT_EQ(host.Tree().SelectedWindow(), kept);
    EXPECT_TRUE(host.Bold(topItem));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !host.Bold(topItem); }, 2000));
}

// A created event applied after its window has gone adds no row (no "Not a
// window" row waiting for the destroyed event), in either tab; a window put
// in again while its add waits keeps one row.
TEST_F(treeModel, QueuedAddOfAWindowGoneMeanwhileAddsNoRow) {
    for (bool byProcess : {false, true}) {
        SCOPED_TRACE(byProcess ? "Process tab" : "Window tab");
        HWND top = Create("TreeGoneTop", "top");
        TreeHost host(byProcess);
        host.Tree().Rebuild();
        HWND gone = Child(top, "TreeGoneChild", "gone");
        HWND kept = Child(top, "TreeGoneChild", "kept");
        UINT before = TreeView_GetCount(host.Tree().Control());
        host.Pass({WindowEvent::Created(gone, L"TreeGoneChild"), WindowEvent::Created(kept, L"TreeGoneChild"),
                   WindowEvent::Shown(kept)});  // shown: put in again
        Do("destroy", gone);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.Tree().EventsPending(); }, 10000));
        EXPECT_FALSE(host.Tree().HasEntry(gone));
        ASSERT_NE(host.Tree().ItemOf(kept), nullptr);
        EXPECT_EQ(host.Parent(host.Tree().ItemOf(kept)), host.Tree().ItemOf(top));
        EXPECT_EQ(TreeView_GetCount(host.Tree().Control()), before + 1);
        Do("destroy", top);
    }
}

TEST_F(treeModel, ProcessItemGoesWithTheLastWindowOfItsProcess) {
    HWND first = Create("TreeProcA", "a");
    HWND second = Create("TreeProcB", "b");
    TreeHost host(true);
    host.Tree().Rebuild();
    auto& tree = static_cast<ProcessWindowTree&>(host.Tree());
    HTREEITEM processItem = tree.ProcessItem(process_);
    ASSERT_NE(processItem, nullptr);
    EXPECT_EQ(host.Parent(processItem), tree.Root());
    EXPECT_NE(host.Text(processItem).find(L"WindowHelper.exe"), std::wstring::npos);
    EXPECT_EQ(host.Parent(tree.ItemOf(first)), processItem);

    // The helper's other windows (its IME window) keep the item until they are gone too.
    std::vector<HWND> others;
    for (HTREEITEM item = TreeView_GetChild(tree.Control(), processItem); item;
         item = TreeView_GetNextSibling(tree.Control(), item))
        others.push_back(reinterpret_cast<HWND>(tree.ValueOf(item)));
    for (HWND window : others) {
        tree.RemoveWindow(window);
        bool last = window == others.back();
        EXPECT_EQ(tree.ProcessItem(process_) == nullptr, last);
    }
    EXPECT_EQ(tree.ItemOf(second), nullptr);
}

TEST_F(treeModel, ConsoleWindowsAndTheirChildrenAreLeftOut) {
    HWND console = Create("ConsoleWindowClass", "console");
    HWND inside = Child(console, "TreeInConsole", "inside");
    TreeHost host(false);
    host.Tree().Rebuild();
    EXPECT_EQ(host.Tree().ItemOf(console), nullptr);
    EXPECT_EQ(host.Tree().ItemOf(inside), nullptr);
    host.Tree().AddWindow(inside, true, true);
    EXPECT_EQ(host.Tree().ItemOf(inside), nullptr);
}

TEST_F(treeModel, TextChangeAndVanishedWindow) {
    HWND top = Create("TreeTextClass", "before");
    TreeHost host(false);
    host.Tree().Rebuild();
    Do("settext", top);  // an empty text: the quotes go
    host.Tree().RefreshText(top);
    EXPECT_EQ(host.Text(host.Tree().ItemOf(top)), HandleText(top) + L": TreeTextClass");
    Do("destroy", top);
    host.Tree().RefreshText(top);
    EXPECT_EQ(host.Text(host.Tree().ItemOf(top)), L"Not a window");
}

TEST(treeMenu, WindowCommandsNeedAWindowAndTogglesShowTheSettings) {
    HMENU menu = LoadProgramMenu(1007);
    ASSERT_NE(menu, nullptr);
    HMENU popup = GetSubMenu(menu, 0);
    const UINT windowCommands[] = {1127, 1128, 1137, 1140, 1119, 1118, 1117, 1143};
    const UINT toggles[] = {1129, 1138, 1139, 1141};
    Settings& settings = Settings::Instance();
    settings.ResetToDefaults();
    settings.expandAll = true;
    settings.autoRefresh = false;
    for (bool valid : {false, true}) {
        PrepareWindowListMenu(popup, valid, settings);
        for (UINT id : windowCommands)
            EXPECT_EQ((GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0, !valid) << id;
        for (UINT id : toggles) EXPECT_EQ(GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    }
    EXPECT_TRUE(GetMenuState(popup, 1138, MF_BYCOMMAND) & MF_CHECKED);   // show hidden windows: on by default
    EXPECT_TRUE(GetMenuState(popup, 1139, MF_BYCOMMAND) & MF_CHECKED);   // expand all
    EXPECT_FALSE(GetMenuState(popup, 1141, MF_BYCOMMAND) & MF_CHECKED);  // automatic refresh
    DestroyMenu(menu);
}

TEST_F(treeModel, ExpandAllAndExpandBelow) {
    HWND top = Create("TreeExpandTop", "top");
    HWND middle = Child(top, "TreeExpandMiddle", "middle");
    Child(middle, "TreeExpandLeaf", "leaf");
    TreeHost host(false);
    host.Tree().Rebuild();
    auto expanded = [&](HWND window) {
        return (TreeView_GetItemState(host.Tree().Control(), host.Tree().ItemOf(window), TVIS_EXPANDED) &
                TVIS_EXPANDED) != 0;
    };
    // After a rebuild only the root is open (expand all is off by default).
    EXPECT_TRUE(TreeView_GetItemState(host.Tree().Control(), host.Tree().Root(), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(expanded(top));
    host.Tree().ExpandBelow(host.Tree().ItemOf(top));
    EXPECT_TRUE(expanded(top));
    EXPECT_TRUE(expanded(middle));
    host.Tree().ExpandAll(false);
    EXPECT_FALSE(expanded(top));
    EXPECT_FALSE(expanded(middle));
}

// A window whose thread does not answer costs the rebuild nothing but its
// icon requests; its text is asked for when its item is drawn, and shows as
// the window that did not respond.
TEST_F(treeModel, HungWindowShowsItsTimeOutTextOnceDrawn) {
    HWND top = Create("TreeHungTop", "Hung title");
    ASSERT_TRUE(helper_.WriteLine("hang 6000"));
    // The helper's thread has stopped answering once a short timed message to its window fails.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            DWORD_PTR result = 0;
            return !SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result);
        },
        5000));
    TreeHost host(false);
    HWND control = host.Tree().Control();
    ShowWindow(GetParent(control), SW_SHOWNOACTIVATE);
    DWORD start = GetTickCount();
    host.Tree().Rebuild();
    DWORD rebuildMs = GetTickCount() - start;
    // Its time-outs: 10 ms for each of two icon requests and 100 ms for each of two text requests.
    EXPECT_LT(rebuildMs, 220u + 1000u);

    HTREEITEM item = host.Tree().ItemOf(top);
    ASSERT_NE(item, nullptr);
    TreeView_EnsureVisible(control, item);
    UpdateWindow(control);
    EXPECT_EQ(host.Text(item), HandleText(top) + L": TreeHungTop  \"Window did not respond in time (probably hung)\"");
    std::string answer;
    EXPECT_TRUE(helper_.ReadLine(answer, 15000));  // the hang's "ok"
    // The item keeps the text it was drawn with until the window's text is said to have changed.
    EXPECT_EQ(host.Text(item), HandleText(top) + L": TreeHungTop  \"Window did not respond in time (probably hung)\"");
    host.Tree().RefreshText(top);
    EXPECT_EQ(host.Text(item), HandleText(top) + L": TreeHungTop  \"Hung title\"");
}

// The filter shows the windows that pass it with their ancestors, in both
// tabs; window events while filtered show a new or retitled window that
// passes and nothing else; emptying it shows every window again, the
// selection kept.
TEST_F(treeModel, FilterShowsPassingWindowsWithTheirAncestorsAndFollowsEvents) {
    for (bool byProcess : {false, true}) {
        SCOPED_TRACE(byProcess ? "process tab" : "window tab");
        HWND top = Create("TreeFilterTop", "outer");
        HWND passing = Child(top, "TreeFilterChild", "has a Needle");
        HWND middle = Child(top, "TreeFilterChild", "middle");
        HWND deep = Child(middle, "TreeFilterLeaf", "needle below");
        HWND other = Create("TreeFilterOther", "plain");
        TreeHost host(byProcess);
        WindowTree& tree = host.Tree();
        tree.Rebuild();
        tree.SelectWindow(passing);
        // The box took the focus: the windows' texts are read before the first key.
        tree.PrepareFilter();
        while (tree.ReadTexts(INFINITE)) {
        }
        tree.SetFilter(L"NEEDLE");

        for (HWND shown : {top, passing, middle, deep}) EXPECT_NE(tree.ItemOf(shown), nullptr);
        EXPECT_EQ(tree.ItemOf(other), nullptr);
        EXPECT_EQ(host.Parent(tree.ItemOf(deep)), tree.ItemOf(middle));
        EXPECT_EQ(host.Parent(tree.ItemOf(middle)), tree.ItemOf(top));
        EXPECT_EQ(tree.SelectedWindow(), passing);
        // Shown filtered rows are expanded, so every match is in view.
        EXPECT_TRUE(TreeView_GetItemState(tree.Control(), tree.ItemOf(middle), TVIS_EXPANDED) & TVIS_EXPANDED);
        RECT row;
        EXPECT_TRUE(TreeView_GetItemRect(tree.Control(), tree.ItemOf(deep), &row, TRUE));

        HWND late = Child(other, "TreeFilterLate", "late needle");
        HWND lateOther = Child(other, "TreeFilterLate", "late");
        tree.AddWindow(late, true, true);
        tree.AddWindow(lateOther, true, true);
        EXPECT_NE(tree.ItemOf(late), nullptr);
        EXPECT_NE(tree.ItemOf(other), nullptr);  // as the new window's ancestor
        EXPECT_TRUE(TreeView_GetItemRect(tree.Control(), tree.ItemOf(late), &row, TRUE));
        EXPECT_EQ(host.Parent(tree.ItemOf(late)), tree.ItemOf(other));
        EXPECT_EQ(tree.ItemOf(lateOther), nullptr);
        ASSERT_EQ(helper_.Ask("settext " + testsupport::HexOf(lateOther) + " now a needle too"), "ok");
        tree.RefreshText(lateOther);
        EXPECT_NE(tree.ItemOf(lateOther), nullptr);
        // The handle as listed and the process's executable pass too.
        tree.SetFilter(HandleText(lateOther).substr(2).c_str());
        EXPECT_NE(tree.ItemOf(lateOther), nullptr);
        EXPECT_EQ(tree.ItemOf(passing), nullptr);
        tree.SetFilter(L"windowhelper");
        for (HWND shown : {top, passing, middle, deep, other, late, lateOther}) EXPECT_NE(tree.ItemOf(shown), nullptr);

        tree.SetFilter(L"needle");
        tree.RemoveWindow(late);
        EXPECT_EQ(tree.ItemOf(late), nullptr);
        tree.SetFilter(L"");
        for (HWND shown : {top, passing, middle, deep, other, lateOther}) EXPECT_NE(tree.ItemOf(shown), nullptr);
        EXPECT_EQ(tree.ItemOf(late), nullptr);
        EXPECT_EQ(host.Parent(tree.ItemOf(deep)), tree.ItemOf(middle));
        EXPECT_EQ(tree.SelectedWindow(), passing);
        Do("destroy", top);
        Do("destroy", other);
    }
}
