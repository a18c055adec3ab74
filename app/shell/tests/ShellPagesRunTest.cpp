// The real Vistrel.exe: the welcome page and the about box in the HTML
// control, the welcome page's text-file links opened through the shell, the
// find dialog listing a helper process's buttons, and the process view.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Eventually.h"
#include "MarkletApi.h"
#include "ProgramWindow.h"
#include "RemoteControls.h"
#include "ScreenPixels.h"
#include "Settings.h"
#include "SuiteVersion.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "CommandIds.h"
#include "resource.h"

using testsupport::FullTextOf;
using testsupport::HelperProcess;
using testsupport::HexOf;
using testsupport::Narrow;
using testsupport::PumpUntil;
using testsupport::WindowFromHex;

namespace {
const COLORREF kHeaderBlue = RGB(0x7a, 0xa2, 0xea);

// Case-sensitive substring test, used for page text, window titles and the recorded command line.
bool Contains(const std::wstring& text, const std::wstring& piece) { return text.find(piece) != std::wstring::npos; }

// Counts only exact matches; the comparison's bool adds 0 or 1 for each pixel.
int CountColour(const testsupport::PixelImage& image, COLORREF colour) {
    int count = 0;
    for (COLORREF pixel : image.pixels) count += pixel == colour;
    return count;
}

// A pixel counts as dark when all three channels are below 80, so RGB(79, 79, 79) counts and
// RGB(80, 0, 0) does not; this also catches smoothed letters that are not pure black.
int CountDark(const testsupport::PixelImage& image) {
    int count = 0;
    for (COLORREF pixel : image.pixels) count += GetRValue(pixel) < 80 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
    return count;
}

// A page shown in the HTML control is drawn: white ground, the blue header
// and dark letters.
void ExpectPageDrawn(HWND html, const wchar_t* screenshot) {
    testsupport::PixelImage image;
    // The capture is retried because the control may paint after its text is already readable; the
    // last capture is kept either way for the screenshot and the failure message.
    bool drawn = Eventually(
        [&] {
            image = testsupport::CaptureClient(html);
            return CountColour(image, kHeaderBlue) > 20 && CountDark(image) > 200;
        },
        5000);
    // Saved before the checks, so the picture exists whether or not they pass.
    testsupport::SaveScreenshot(image, screenshot);
    EXPECT_TRUE(drawn) << "blue " << CountColour(image, kHeaderBlue) << ", dark " << CountDark(image);
    // More than a third of the client area must be pure white: for a 600 by 400 capture that is
    // more than 80000 pixels.
    EXPECT_GT(CountColour(image, RGB(255, 255, 255)), image.width * image.height / 3);
}

// The link's place in the page's tab order: the control moves to the n-th
// link with n presses of Tab.
int TabsToLink(const std::wstring& page, const std::wstring& target) {
    // Every occurrence of the opening of an anchor with href counts as one tab stop, in source
    // order, and the search resumes one character past the last hit.
    int tabs = 0;
    for (size_t at = page.find(L"<a href=\""); at != std::wstring::npos; at = page.find(L"<a href=\"", at + 1)) {
        ++tabs;
        if (page.compare(at + 9, target.size() + 1, target + L"\"") == 0) return tabs;
    }
    // -1 when no link has that target; callers assert the count is positive.
    return -1;
}

// ".txt" opens with the recorder for the life of the object; the old
// association comes back afterwards.
class TextFilesOpenWithRecorder {
public:
    // Reads the current default value of HKCR\.txt before overwriting it. The buffer holds 256
    // wide characters, and size is given in bytes, as RegGetValueW expects.
    TextFilesOpenWithRecorder() {
        wchar_t old[256] = {};
        DWORD size = sizeof old;
        // hadOld_ lets the destructor choose between writing old_ back and removing the key.
        hadOld_ = RegGetValueW(HKEY_CLASSES_ROOT, L".txt", nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
        old_ = old;
        // Both the recorder's path and %1 are quoted, so paths with spaces each stay one argument.
        std::wstring command = L"\"" + testsupport::JoinPath(testsupport::ExeDirectory(), L"ArgsRecorder.exe") + L"\" \"%1\"";
        Set(L".txt", L"VistrelTestText");
        Set(L"VistrelTestText\\shell\\open\\command", command);
    }
    ~TextFilesOpenWithRecorder() {
        if (hadOld_) Set(L".txt", old_);
        else RegDeleteTreeW(HKEY_CLASSES_ROOT, L".txt");
        // The test's own class key is removed in both cases.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"VistrelTestText");
    }

private:
    // Writes the key's default value, since the value name is null. The byte count includes the
    // terminating null: "VistrelTestText" has 15 characters, which gives (15 + 1) * 2 = 32 bytes.
    static void Set(const wchar_t* key, const std::wstring& value) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    bool hadOld_ = false;
    std::wstring old_;
};

// An in-out block handed to CollectPage through EnumChildWindows' LPARAM. It holds the wanted
// control id and text, and collects the matches.
struct PageSearch {
    int controlId;
    const wchar_t* text;
    std::vector<HWND> found;
};

// Keeps a window only when all three hold: its class is the Marklet control class, its control id
// matches, and its full text contains the wanted piece. Returning TRUE keeps the enumeration going
// over every descendant.
BOOL CALLBACK CollectPage(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<PageSearch*>(search);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (lstrcmpW(className, MARKLET_CLASS_NAME) == 0 && GetDlgCtrlID(window) == wanted->controlId &&
        Contains(FullTextOf(window), wanted->text))
        wanted->found.push_back(window);
    return TRUE;
}

// Each test drives one Vistrel process and, if it needs one, one helper process. frame_ and
// mdiClient_ are filled by Start.
class shellPages : public ::testing::Test {
protected:
    void SetUp() override { VistrelProcess::ForgetEverything(); }
    // The helper is asked to quit first. Then Vistrel's frame gets WM_CLOSE, and Vistrel is killed
    // if it has not exited within 20000 ms.
    void TearDown() override {
        if (helper_.Running()) helper_.Ask("quit");
        if (vistrel_.Frame()) PostMessageW(vistrel_.Frame(), WM_CLOSE, 0, 0);
        if (!vistrel_.WaitForExit(20000)) vistrel_.Kill();
    }

    void Start(const std::wstring& arguments = L"") {
        // WaitForFrame runs only after a successful Start, so frame_ is null when the process
        // could not be started.
        frame_ = vistrel_.Start(arguments) ? vistrel_.WaitForFrame() : nullptr;
        ASSERT_NE(frame_, nullptr);
        mdiClient_ = FindWindowExW(frame_, nullptr, L"MDIClient", nullptr);
        ASSERT_NE(mdiClient_, nullptr);
    }
    void StartHelper() {
        // Waits up to 10000 ms for the helper's first line before any command is sent to it.
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
    }
    // Sends a command and turns the hexadecimal handle in the reply into an HWND.
    HWND Helper(const std::string& command) { return WindowFromHex(helper_.Ask(command)); }

    // Posted rather than sent, so the test thread does not block while Vistrel runs a modal dialog
    // that the command opens.
    void Command(UINT id) { PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The HTML controls with this id in the frame whose page holds `text`.
    std::vector<HWND> Pages(int controlId, const wchar_t* text) const {
        PageSearch search = {controlId, text, {}};
        EnumChildWindows(frame_, CollectPage, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    std::vector<HWND> WelcomePages() const { return Pages(IDC_WELCOME_HTML, L"Welcome to Vistrel"); }
    // The HTML control sits two levels below its MDI child frame, so the page's grandparent is
    // that frame.
    static HWND ChildFrameOf(HWND page) { return GetParent(GetParent(page)); }
    // WM_MDIGETACTIVE returns the active MDI child, or null when there is none.
    HWND ActiveChild() const { return reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0)); }

    // A visible top-level window of Vistrel with this class and title.
    HWND Shown(const wchar_t* className, const wchar_t* title = nullptr) const {
        // Returns the first match in the order of TopLevelWindowsOf. A null title accepts any
        // title; otherwise the whole title must match, case included.
        for (HWND window : TopLevelWindowsOf(vistrel_.ProcessId(), className)) {
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && (!title || lstrcmpW(text, title) == 0)) return window;
        }
        return nullptr;
    }
    HWND WaitShown(const wchar_t* className, const wchar_t* title = nullptr) const {
        // Null when no matching window appears before Eventually gives up; callers assert on the
        // result.
        HWND found = nullptr;
        Eventually([&] { return (found = Shown(className, title)) != nullptr; });
        return found;
    }
    // Chooses the item (counted from 0, separators not counted) of the pop-up
    // menu that Vistrel has opened: the first Down selects the first item.
    void ChooseFromMenu(int item) {
        // "#32768" is the system class of pop-up menu windows.
        HWND menu = WaitShown(L"#32768");
        ASSERT_NE(menu, nullptr);
        // item + 1 presses of Down: for item 2 that is three presses, which land on the third
        // item. Enter then chooses it.
        for (int step = 0; step <= item; ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        // The choice counts as made once no menu window of Vistrel is visible.
        EXPECT_TRUE(Eventually([&] { return !Shown(L"#32768"); }, 5000));
    }
    // Selects the helper's window in the window list and opens its context
    // menu from the keyboard, then "Process Properties". The keyboard's menu
    // acts on the selected row wherever it lies by then: rows of other
    // programs' windows may still be put in above it and move it down.
    void ProcessPropertiesOf(HWND window) {
        HWND bar = vistrel_.Bar(L"Window List");
        ASSERT_NE(bar, nullptr);
        HWND panel = FindWindowExW(bar, nullptr, L"Vistrel-windowlist", nullptr);
        RemoteTree tree(FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr));
        HTREEITEM item = nullptr;
        // Looks for the tree row whose item data is the helper's window handle, retrying until the
        // list holds it.
        ASSERT_TRUE(Eventually([&] { return (item = tree.Find(reinterpret_cast<LPARAM>(window))) != nullptr; }));
        // The caret selection is the row that the keyboard-invoked menu acts on.
        SendMessageW(tree.Control(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        // The point (-1, -1) in WM_CONTEXTMENU marks a menu asked for from the keyboard rather
        // than at a pointer position.
        PostMessageW(panel, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.Control()), MAKELPARAM(-1, -1));
        ChooseFromMenu(2);  // "Process Properties"
    }
    std::vector<HWND> ProcessPages(DWORD processId) const {
        // Matches the whole heading, closing tag included, so the page for process 12345 is not
        // taken for process 1234.
        return Pages(IDC_PROCESS_HTML, (L"<h3>Process " + std::to_wstring(processId) + L"</h3>").c_str());
    }

    VistrelProcess vistrel_;
    HelperProcess helper_;
    HWND frame_ = nullptr;
    HWND mdiClient_ = nullptr;
};

TEST_F(shellPages, WelcomePageShowsTheVersionAndComesBackInsteadOfAgain) {
    StartHelper();
    // Passing the helper's window with --properties makes Vistrel open a properties view besides
    // the welcome page.
    HWND target = Helper("create WelcomeOther Other");
    Start(L"--properties " + std::wstring(testsupport::Widen(HexOf(target))));
    std::vector<HWND> pages;
    // Exactly one welcome page must exist.
    ASSERT_TRUE(Eventually([&] { return (pages = WelcomePages()).size() == 1; }));
    std::wstring page = FullTextOf(pages[0]);
    EXPECT_TRUE(Contains(page, std::wstring(L"Welcome to Vistrel ") + SUITE_VERSION_TEXT + L" (build " +
                                   SUITE_VERSION_BUILD + L")"))
        << Narrow(page);
    // No $Version$ or $Build$ placeholder may be left in the page.
    EXPECT_FALSE(Contains(page, L"$Version$") || Contains(page, L"$Build$"));
    HWND welcome = ChildFrameOf(pages[0]);
    // The child frame's title is the plain heading, without the version.
    EXPECT_EQ(FullTextOf(welcome), L"Welcome to Vistrel");

    // The properties view came last and is in front; the command brings the page forward, once.
    HWND other = nullptr;
    ASSERT_TRUE(Eventually([&] { return (other = ActiveChild()) != nullptr && other != welcome; }));
    // Both commands must bring the existing page forward instead of opening a second one. The
    // other view is activated before each round, so the switch can be seen.
    for (UINT command : {ID_WELCOME_PAGE, ID_FILE_NEW}) {
        SendMessageW(mdiClient_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other), 0);
        ASSERT_EQ(ActiveChild(), other);
        Command(command);
        EXPECT_TRUE(Eventually([&] { return ActiveChild() == welcome; })) << command;
        EXPECT_EQ(WelcomePages().size(), 1u) << command;
    }
    ExpectPageDrawn(pages[0], L"welcome_page.bmp");

    // Once closed, the command opens a new one.
    PostMessageW(welcome, WM_CLOSE, 0, 0);
    // Waits until the old page is destroyed, so the next command cannot find it.
    ASSERT_TRUE(Eventually([&] { return !IsWindow(welcome); }));
    Command(ID_WELCOME_PAGE);
    EXPECT_TRUE(Eventually([&] { return WelcomePages().size() == 1 && ActiveChild() == ChildFrameOf(WelcomePages()[0]); }));
}

TEST_F(shellPages, TodoAndHistoryLinksOpenTheFilesBesideTheProgramThroughTheShell) {
    // Lives until the end of the test, so the shell runs the recorder for .txt files throughout.
    TextFilesOpenWithRecorder association;
    std::wstring folder = testsupport::MakeTempFolder(L"textlinks");
    std::wstring record = testsupport::JoinPath(folder, L"args.txt");
    // Set only around Start, so the Vistrel process inherits the variable and passes it on to what
    // the shell starts from it.
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", record.c_str());
    Start();
    // Cleared again, so processes the test starts later do not inherit it.
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", nullptr);
    std::vector<HWND> pages;
    ASSERT_TRUE(Eventually([&] { return (pages = WelcomePages()).size() == 1; }));
    std::wstring page = FullTextOf(pages[0]);
    for (const wchar_t* link : {L"history", L"todo"}) {
        std::wstring file = std::wstring(link) + L".txt";
        std::wstring path = testsupport::JoinPath(testsupport::ExeDirectory(), file);
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(path);
        // Deleting the record before each link means a non-empty read can only come from this
        // link's launch.
        DeleteFileW(record.c_str());
        int tabs = TabsToLink(page, link);
        ASSERT_GT(tabs, 0) << Narrow(link);
        // A page set again starts with no link in focus.
        SendMessageW(pages[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(page.c_str()));
        for (int tab = 0; tab < tabs; ++tab) PostMessageW(pages[0], WM_KEYDOWN, VK_TAB, 0);
        PostMessageW(pages[0], WM_KEYDOWN, VK_RETURN, 0);
        std::string recorded;
        EXPECT_TRUE(Eventually([&] { return !(recorded = testsupport::ReadFileBytes(record)).empty(); }))
            << Narrow(link);
        // The record is read as raw bytes and taken as UTF-16; an odd trailing byte is dropped by
        // the division.
        std::wstring line(reinterpret_cast<const wchar_t*>(recorded.data()), recorded.size() / sizeof(wchar_t));
        EXPECT_TRUE(Contains(line, L"\\" + file)) << Narrow(line);
    }
    testsupport::DeleteFolderTree(folder);
}

TEST_F(shellPages, AboutBoxShowsVersionAndBuildInTheHtmlControl) {
    Start();
    Command(ID_APP_ABOUT);
    // "#32770" is the system dialog class.
    HWND about = WaitShown(L"#32770", L"About Vistrel");
    ASSERT_NE(about, nullptr);
    HWND html = GetDlgItem(about, IDC_ABOUT_HTML);
    ASSERT_NE(html, nullptr);
    std::wstring page = FullTextOf(html);
    EXPECT_TRUE(Contains(page, std::wstring(L"Version ") + SUITE_VERSION_TEXT + L", build " + SUITE_VERSION_BUILD))
        << Narrow(page);
    EXPECT_FALSE(Contains(page, L"$Version$") || Contains(page, L"$Build$"));
    ExpectPageDrawn(html, L"about_box.bmp");
    // IDOK with BN_CLICKED is the notice a press of the OK button sends.
    PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(Eventually([&] { return !IsWindow(about); }));
}

TEST_F(shellPages, FindListsButtonsOfAllProcessesHiddenOnesTooAndOpensTheirViews) {
    StartHelper();
    // The hidden child is created with a lower-case class name, so finding it checks that class
    // names match in any case.
    HWND top = Helper("create FindHost Find host");
    HWND shown = Helper("child " + HexOf(top) + " Button Shown button");
    HWND hidden = Helper("child " + HexOf(top) + " button Hidden button");
    ASSERT_EQ(helper_.Ask("hide " + HexOf(hidden)), "ok");
    // Vistrel starts after the helper's windows exist.
    Start();
    Command(ID_FIND_WINDOWS_BY_CLASS);
    HWND dialog = WaitShown(L"#32770", L"Find windows by class");
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, IDC_FOUND_WINDOWS);
    RemoteListView rows(list);

    // Sent, not posted, so the dialog has handled the click before the rows are read.
    auto find = [&](const wchar_t* className) {
        SendMessageW(GetDlgItem(dialog, IDC_FIND_CLASS_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(className));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    };
    // An empty class name must give no rows.
    find(L"");
    EXPECT_EQ(rows.Count(), 0);
    find(L"BUTTON");
    // The row whose item data is the window's handle, or -1 when none has it.
    auto rowOf = [&](HWND window) {
        for (int row = 0; row < rows.Count(); ++row)
            if (rows.Value(row) == reinterpret_cast<LPARAM>(window)) return row;
        return -1;
    };
    // The dialog's own Find button is a Button in Vistrel's process, so it must be listed too.
    HWND ownFind = GetDlgItem(dialog, IDOK);
    for (HWND window : {shown, hidden, ownFind}) {
        int row = rowOf(window);
        ASSERT_GE(row, 0) << HexOf(window);
        wchar_t handle[32];
        // The first column shows "0x" and eight lower-case hex digits, such as 0x001a2b3c.
        wsprintfW(handle, L"0x%08x", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(window)));
        EXPECT_EQ(rows.Text(row, 0), handle);
    }
    EXPECT_EQ(rows.Text(rowOf(hidden), 1), L"Hidden button");
    // The button's text is shown as it is, with its "&" kept.
    EXPECT_EQ(rows.Text(rowOf(ownFind), 1), L"&Find");
    // Every listed window must be of class Button, in any case.
    for (int row = 0; row < rows.Count(); ++row) {
        wchar_t className[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(rows.Value(row)), className, 64);
        EXPECT_EQ(lstrcmpiW(className, L"Button"), 0) << Narrow(className);
    }

    // The row's context menu: properties (first item), then messages (second).
    struct Case {
        int item;
        std::wstring title;
    };
    wchar_t handle[16];
    // The views' titles give the handle as eight upper-case hex digits, such as "Properties
    // 001A2B3C".
    wsprintfW(handle, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(shown)));
    const Case cases[] = {{0, std::wstring(L"Properties ") + handle}, {1, std::wstring(L"Messages ") + handle}};
    for (const Case& c : cases) {
        ASSERT_TRUE(rows.Select(rowOf(shown)));
        RECT rect = rows.RowRect(rowOf(shown));
        // Opens the menu at a point inside the row: 10 pixels in from its left edge and 3 down
        // from its top.
        PostMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(rect.left + 10, rect.top + 3));
        ChooseFromMenu(c.item);
        EXPECT_TRUE(Eventually([&] {
            // Searches the titles of the MDI children for the expected view.
            for (HWND child = GetWindow(mdiClient_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (Contains(FullTextOf(child), c.title)) return true;
            return false;
        })) << Narrow(c.title);
    }
    // "Watch this window class..." (fourth item): the class watch editor for
    // the row's class, over the find dialog, which stays open and modal.
    ASSERT_TRUE(rows.Select(rowOf(shown)));
    RECT rect = rows.RowRect(rowOf(shown));
    PostMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(rect.left + 10, rect.top + 3));
    // Item 3 is the fourth item, since items are counted from 0.
    ChooseFromMenu(3);
    HWND editor = WaitShown(L"#32770", L"Window class watch");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(FullTextOf(GetDlgItem(editor, IDC_WATCH_CLASS_NAME)), L"Button");
    // The editor must be owned by the find dialog.
    EXPECT_EQ(GetWindow(editor, GW_OWNER), dialog);
    PostMessageW(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(Eventually([&] { return !IsWindow(editor); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The frame is still disabled, as it is while a modal dialog is open.
    EXPECT_FALSE(IsWindowEnabled(frame_));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(Eventually([&] { return !IsWindow(dialog); }));
}

TEST_F(shellPages, ProcessViewNamesTheExecutableListsWindowsIsUniqueAndShowsTheEnd) {
    StartHelper();
    HWND window = Helper("create ProcessViewTarget Process target");
    // Taken from the helper, to name the expected page and title.
    DWORD processId = helper_.ProcessId();
    Start();
    ProcessPropertiesOf(window);
    std::vector<HWND> pages;
    ASSERT_TRUE(Eventually([&] { return (pages = ProcessPages(processId)).size() == 1; }));
    HWND view = ChildFrameOf(pages[0]);
    std::wstring title = FullTextOf(view);
    // rfind with a start position of 0 is a starts-with test: the title must begin with "Process N
    // - ".
    EXPECT_EQ(title.rfind(L"Process " + std::to_wstring(processId) + L" - ", 0), 0u) << Narrow(title);
    EXPECT_TRUE(Contains(title, L"WindowHelper.exe")) << Narrow(title);
    std::wstring page = FullTextOf(pages[0]);
    wchar_t target[32], link[48];
    // The link target is "window:" followed by eight upper-case hex digits.
    wsprintfW(target, L"window:%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    wsprintfW(link, L"href=\"%s\"", target);
    // The window's line shows its class and then its title, with the title's quotes written as
    // &quot;.
    for (const std::wstring& piece : {std::wstring(L"WindowHelper.exe"), std::wstring(link),
                                      std::wstring(L"ProcessViewTarget &quot;Process target&quot;"),
                                      std::wstring(L"Working set"), std::wstring(L"Threads"), std::wstring(L"Parent process")})
        EXPECT_TRUE(Contains(page, piece)) << Narrow(piece) << "\n" << Narrow(page);

    // Again for the same process: the first view comes forward, no second one.
    Command(ID_WELCOME_PAGE);
    // Puts another child in front, so the second request's bringing the view forward can be seen.
    ASSERT_TRUE(Eventually([&] { return ActiveChild() != view; }));
    ProcessPropertiesOf(window);
    EXPECT_TRUE(Eventually([&] { return ActiveChild() == view; }));
    EXPECT_EQ(ProcessPages(processId).size(), 1u);

    // The page's window link opens that window's properties.
    int tabs = TabsToLink(page, target);
    ASSERT_GT(tabs, 0);
    for (int tab = 0; tab < tabs; ++tab) PostMessageW(pages[0], WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(pages[0], WM_KEYDOWN, VK_RETURN, 0);
    wchar_t handle[16];
    wsprintfW(handle, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    // The properties page of that window holds its handle in the same eight-digit form.
    EXPECT_TRUE(Eventually([&] { return Pages(IDC_PROPERTIES_HTML, handle).size() == 1; }));

    // The process ends: the view keeps its title and says what is known.
    ASSERT_EQ(helper_.Ask("quit"), "bye");
    ASSERT_TRUE(helper_.Wait(10000));
    EXPECT_TRUE(Eventually([&] { return Contains(FullTextOf(pages[0]), L"<b>Ended</b> with exit code"); }))
        << Narrow(FullTextOf(pages[0]));
    // The title must stay exactly as it was while the process ran.
    EXPECT_EQ(FullTextOf(view), title);
    EXPECT_TRUE(Contains(FullTextOf(pages[0]), L"WindowHelper.exe"));
}
}  // namespace

// The system's completion object registered with a library that does not
// exist, for the life of the object; the registration comes back afterwards.
class BrokenSystemCompletion {
public:
    // Keeps the registration's old default value, as TextFilesOpenWithRecorder does. When there
    // was none, the destructor deletes only that value and not the key.
    BrokenSystemCompletion() {
        wchar_t old[MAX_PATH] = {};
        DWORD size = sizeof old;
        hadOld_ = RegGetValueW(HKEY_CLASSES_ROOT, kKey, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
        old_ = old;
        Set(L"C:\\no such folder\\completion.dll");
    }
    ~BrokenSystemCompletion() {
        if (hadOld_) Set(old_);
        else RegDeleteKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr);
    }

private:
    // The registration key of the class whose library is redirected.
    static constexpr const wchar_t* kKey = L"CLSID\\{00BB2763-6A77-11D0-A535-00C04FD7D062}\\InprocServer32";
    static void Set(const std::wstring& value) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    bool hadOld_ = false;
    std::wstring old_;
};

// When the system cannot make its completion object (here its registration
// names a library that is not there), the find dialog completes class names
// with Vistrel's own list, the class watch editor's.
TEST_F(shellPages, FindDialogCompletesWithTheOwnListWhenTheSystemHasNone) {
    // Saved before Start, so Vistrel reads these names when it starts. Two of the three begin with
    // "FindCompletion".
    Settings known;
    for (const wchar_t* name : {L"FindCompletionAlpha", L"FindCompletionBeta", L"FindOther"})
        known.knownClasses.Add(name);
    ASSERT_TRUE(known.Save(VistrelProcess::SettingsPath().c_str()));
    // Put in place before Start, so Vistrel's attempt to make the system's object meets the broken
    // registration.
    BrokenSystemCompletion broken;
    Start();
    Command(ID_FIND_WINDOWS_BY_CLASS);
    HWND dialog = WaitShown(L"#32770", L"Find windows by class");
    ASSERT_NE(dialog, nullptr);
    HWND field = GetDlgItem(dialog, IDC_FIND_CLASS_NAME);
    // Typed in lower case as WM_CHAR messages. Both "FindCompletion" names must still be offered,
    // and FindOther must be left out.
    for (wchar_t ch : std::wstring(L"findcompletion")) PostMessageW(field, WM_CHAR, ch, 0);
    HWND popup = WaitShown(L"ListBox");
    ASSERT_NE(popup, nullptr) << "no completion list";
    // The pop-up must not take activation away from the dialog.
    EXPECT_NE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
    auto lines = [&] {
        std::vector<std::wstring> found;
        LRESULT count = SendMessageW(popup, LB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            wchar_t text[256] = {};
            SendMessageW(popup, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
            found.push_back(text);
        }
        return found;
    };
    std::vector<std::wstring> offered;
    EXPECT_TRUE(Eventually([&] {
        // Exactly these two lines, in this order.
        return (offered = lines()) == std::vector<std::wstring>{L"FindCompletionAlpha", L"FindCompletionBeta"};
    })) << offered.size() << " offered";
    // Enter takes the chosen name; it does not search yet.
    PostMessageW(field, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(Eventually([&] { return FullTextOf(field) == L"FindCompletionAlpha"; }));
    EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(popup); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The result list stays empty, which shows that Enter did not run a search.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_FOUND_WINDOWS), LVM_GETITEMCOUNT, 0, 0), 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(Eventually([&] { return !IsWindow(dialog); }));
}
