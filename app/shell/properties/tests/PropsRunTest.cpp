// The properties view in the real Vistrel.exe, describing windows of a
// separate helper process: the page's contents, moving to related windows,
// several views, bad handles, saving the page and how it looks on screen.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MarkletApi.h"
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "resource.h"

using testsupport::FullTextOf;
using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
void StartHelper(HelperProcess& helper) {
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
    ASSERT_EQ(ready, "ready");
}

std::wstring Hex(HWND window) {
    wchar_t text[32];
    wsprintfW(text, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}

// The welcome page shows in an HTML control of the same id; its child window
// carries the welcome title.
bool OnWelcomePage(HWND control) {
    for (HWND window = control; window; window = GetParent(window)) {
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        if (wcsncmp(text, L"Welcome", 7) == 0) return true;
    }
    return false;
}

BOOL CALLBACK CollectPage(HWND window, LPARAM pages) {
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (lstrcmpW(className, MARKLET_CLASS_NAME) == 0 && GetDlgCtrlID(window) == IDC_PROPERTIES_HTML &&
        !OnWelcomePage(window))
        reinterpret_cast<std::vector<HWND>*>(pages)->push_back(window);
    return TRUE;
}

// The HTML controls of the properties views in the frame.
std::vector<HWND> PropertiesPages(HWND frame) {
    std::vector<HWND> pages;
    EnumChildWindows(frame, CollectPage, reinterpret_cast<LPARAM>(&pages));
    return pages;
}

std::wstring CaptionOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

HWND ToolBarOf(HWND page) { return FindWindowExW(GetParent(page), nullptr, TOOLBARCLASSNAMEW, nullptr); }

bool ButtonEnabled(HWND toolBar, UINT command) {
    return (SendMessageW(toolBar, TB_GETSTATE, command, 0) & TBSTATE_ENABLED) != 0;
}

int CountColour(const testsupport::PixelImage& image, COLORREF colour) {
    int count = 0;
    for (COLORREF pixel : image.pixels) count += pixel == colour;
    return count;
}


// Vistrel started with arguments, once it shows `pageCount` properties pages.
class props_run : public ::testing::Test {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        StartHelper(helper_);
    }
    void TearDown() override {
        if (vistrel_.Frame()) PostMessageW(vistrel_.Frame(), WM_CLOSE, 0, 0);
        if (!vistrel_.WaitForExit(10000)) vistrel_.Kill();
        helper_.Ask("quit");
    }

    HWND HelperWindow(const std::string& command) {
        HWND window = testsupport::WindowFromHex(helper_.Ask(command));
        EXPECT_NE(window, nullptr) << command;
        return window;
    }

    std::vector<HWND> StartShowing(const std::wstring& arguments, size_t pageCount) {
        EXPECT_TRUE(vistrel_.Start(arguments));
        HWND frame = vistrel_.WaitForFrame();
        EXPECT_NE(frame, nullptr);
        std::vector<HWND> pages;
        PumpUntil(
            [&] {
                pages = PropertiesPages(frame);
                for (HWND page : pages)
                    if (FullTextOf(page).find(L"Properties for window") == std::wstring::npos) return false;
                return pages.size() >= pageCount;
            },
            15000);
        EXPECT_EQ(pages.size(), pageCount);
        return pages;
    }

    // A command as the frame's menu, accelerator or the view's toolbar sends it.
    void Command(UINT id) { PostMessageW(vistrel_.Frame(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The page and caption once the view shows `window`.
    bool ShowsWindow(HWND page, HWND window) {
        return PumpUntil([&] { return FullTextOf(page).find(L"0x" + Hex(window)) != std::wstring::npos; }, 5000) &&
               CaptionOf(GetParent(GetParent(page))).find(Hex(window)) != std::wstring::npos;
    }

    HelperProcess helper_;
    VistrelProcess vistrel_;
};

TEST_F(props_run, page_shows_class_text_styles_rectangles_and_owner) {
    HWND window = HelperWindow("create PropsRunTarget <b>& title");
    helper_.Ask("move " + testsupport::HexOf(window) + " 50 60 320 210");
    std::vector<HWND> pages = StartShowing(L"--properties " + Hex(window), 1);
    ASSERT_EQ(pages.size(), 1u);
    std::wstring page = FullTextOf(pages[0]);
    RECT rect;
    GetWindowRect(window, &rect);
    wchar_t rectText[64];
    wsprintfW(rectText, L"%d, %d, %d, %d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    for (const std::wstring& piece : std::vector<std::wstring>{
             L"Properties for window 0x" + Hex(window), L"PropsRunTarget", L"&lt;b&gt;&amp; title", L"WS_VISIBLE",
             L"WS_OVERLAPPEDWINDOW<br>", L"WS_EX_WINDOWEDGE", rectText, L"320, 210", L"WindowHelper.exe", L"Window is Ansi<br>"})
        EXPECT_NE(page.find(piece), std::wstring::npos) << testsupport::Narrow(piece);
    EXPECT_EQ(page.find(L"<b>& title"), std::wstring::npos) << "the title's markup reached the page";
    EXPECT_EQ(page.find(L'$'), std::wstring::npos) << "a placeholder was left unfilled";
    EXPECT_EQ(CaptionOf(GetParent(GetParent(pages[0]))), L"Properties " + Hex(window) + L": (PropsRunTarget)");
}

TEST_F(props_run, toolbar_moves_to_related_windows_and_disables_what_is_impossible) {
    HWND parent = HelperWindow("create PropsNavParent parent");
    HWND first = HelperWindow("child " + testsupport::HexOf(parent) + " Button one");
    HelperWindow("child " + testsupport::HexOf(parent) + " Button two");
    std::vector<HWND> pages = StartShowing(L"--properties " + Hex(parent), 1);
    ASSERT_EQ(pages.size(), 1u);
    HWND page = pages[0], toolBar = ToolBarOf(page);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !ButtonEnabled(toolBar, ID_PROPERTIES_PARENT); }, 5000))
        << "a top-level window has no parent to go to";
    EXPECT_TRUE(ButtonEnabled(toolBar, ID_PROPERTIES_FIRST_CHILD));
    EXPECT_TRUE(ButtonEnabled(toolBar, ID_PROPERTIES_SAVE));

    HWND top = GetWindow(parent, GW_CHILD);
    Command(ID_PROPERTIES_FIRST_CHILD);
    EXPECT_TRUE(ShowsWindow(page, top));
    HWND next = GetWindow(top, GW_HWNDNEXT);
    ASSERT_NE(next, nullptr);
    Command(ID_PROPERTIES_NEXT);
    EXPECT_TRUE(ShowsWindow(page, next));
    EXPECT_TRUE(PumpUntil([&] { return !ButtonEnabled(toolBar, ID_PROPERTIES_NEXT); }, 5000))
        << "the last sibling has no next window";
    EXPECT_TRUE(ButtonEnabled(toolBar, ID_PROPERTIES_PREVIOUS));
    Command(ID_PROPERTIES_PREVIOUS);
    EXPECT_TRUE(ShowsWindow(page, top));
    Command(ID_PROPERTIES_PARENT);
    EXPECT_TRUE(ShowsWindow(page, parent));
    EXPECT_NE(first, nullptr);

    // A window that has gone: the page keeps its text, the window's commands go off.
    std::wstring before = FullTextOf(page);
    helper_.Ask("destroy " + testsupport::HexOf(parent));
    Command(ID_PROPERTIES_REFRESH);
    EXPECT_TRUE(PumpUntil([&] { return !ButtonEnabled(toolBar, ID_PROPERTIES_REFRESH); }, 5000));
    for (UINT command : {ID_PROPERTIES_FIND_IN_LIST, ID_PROPERTIES_MESSAGES, ID_PROPERTIES_FIRST_CHILD})
        EXPECT_FALSE(ButtonEnabled(toolBar, command)) << command;
    EXPECT_TRUE(ButtonEnabled(toolBar, ID_PROPERTIES_SAVE));
    EXPECT_EQ(FullTextOf(page), before);
}

TEST_F(props_run, each_request_opens_its_own_view_and_bad_handles_are_logged) {
    HWND window = HelperWindow("create PropsTwice twice");
    std::wstring hex = Hex(window);
    std::vector<HWND> pages =
        StartShowing(L"--properties " + hex + L" --properties zz --properties 0x" + hex + L" --properties", 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(GetParent(pages[0]), GetParent(pages[1]));
    std::string log = testsupport::ReadFileBytes(VistrelProcess::LogPath());
    EXPECT_NE(log.find("--properties \"zz\": not the handle of a window"), std::string::npos) << log;
    EXPECT_NE(log.find("--properties \"\": not the handle of a window"), std::string::npos) << log;
}

TEST_F(props_run, handle_typed_into_the_dialog_opens_the_page) {
    HWND window = HelperWindow("create PropsTyped typed");
    ASSERT_TRUE(vistrel_.StartAndWaitForFrame());
    EXPECT_TRUE(PropertiesPages(vistrel_.Frame()).empty());
    ASSERT_TRUE(vistrel_.ChooseMenuItem(L"Edit", L"Window properties by handle..."));
    HWND dialog = nullptr;
    // Visible once it has set up its controls.
    ASSERT_TRUE(PumpUntil(
        [&] {
            dialog = FindWindowW(L"#32770", L"Window Properties");
            return dialog && IsWindowVisible(dialog);
        },
        10000));
    // Text that is no window handle is refused with a message; the dialog stays.
    SetDlgItemTextW(dialog, IDC_WINDOW_HANDLE, L"not a handle");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    HWND refusal = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (refusal = FindWindowW(L"#32770", L"Vistrel")) != nullptr; }, 10000));
    PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(refusal); }, 10000));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(PropertiesPages(vistrel_.Frame()).empty());

    SetDlgItemTextW(dialog, IDC_WINDOW_HANDLE, (L"0x" + Hex(window)).c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    std::vector<HWND> pages;
    EXPECT_TRUE(PumpUntil([&] { return !(pages = PropertiesPages(vistrel_.Frame())).empty(); }, 10000));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(ShowsWindow(pages[0], window));
}

// Saved where props_saved_page_test.sh finds it and reads it with a real HTML parser.
TEST_F(props_run, saved_page_is_written_as_html) {
    HWND window = HelperWindow("create PropsSaved <b>& \"quoted\" <a href='copy-classname'>link</a>");
    std::wstring path = testsupport::JoinPath(testsupport::ExeDirectory(), L"props_saved_page.html");
    DeleteFileW(path.c_str());
    ASSERT_EQ(StartShowing(L"--properties " + Hex(window), 1).size(), 1u);
    Command(ID_PROPERTIES_SAVE);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (HWND candidate : TopLevelWindowsOf(vistrel_.ProcessId(), L"#32770"))
                if (IsWindowVisible(candidate)) dialog = candidate;
            return dialog != nullptr;
        },
        10000));
    // The file name box of the save dialog (older and newer layouts).
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
    std::string saved = testsupport::ReadFileBytes(path);
    EXPECT_NE(saved.find("PropsSaved"), std::string::npos);
    EXPECT_NE(saved.find("&lt;b&gt;&amp; &quot;quoted&quot; &lt;a href=&#39;copy-classname&#39;&gt;link&lt;/a&gt;"),
              std::string::npos)
        << saved;
}

TEST_F(props_run, main_frame_on_screen_shows_the_page_with_rows_copy_pictures_and_toolbar) {
    HWND window = HelperWindow("create PropsShown shown");
    helper_.Ask("move " + testsupport::HexOf(window) + " 3000 3000 300 200");  // out of the picture
    std::vector<HWND> pages = StartShowing(L"--properties " + Hex(window), 1);
    ASSERT_EQ(pages.size(), 1u);
    SetForegroundWindow(vistrel_.Frame());
    testsupport::PumpFor(1000);
    RECT frameRect;
    GetWindowRect(vistrel_.Frame(), &frameRect);
    testsupport::PixelImage frame = testsupport::CaptureScreen(frameRect);
    testsupport::SaveScreenshot(frame, L"props_page.bmp");

    const COLORREF kPaleRow = RGB(0xee, 0xf4, 0xfe), kPictureBlue = RGB(0, 60, 170), kPinRed = RGB(200, 0, 0);
    EXPECT_GT(CountColour(frame, kPinRed), 20) << "the main frame's toolbar is not in the picture";
    testsupport::PixelImage page = testsupport::CaptureClient(pages[0]);
    ASSERT_GT(page.width, 200);
    EXPECT_GT(CountColour(page, kPaleRow), 2000) << "the alternate rows are not shaded";
    // The copy pictures of the rows in view, each with its blue outlines.
    EXPECT_GT(CountColour(page, kPictureBlue), 8 * 30) << "the copy pictures are missing";
    testsupport::PixelImage toolBar = testsupport::CaptureClient(ToolBarOf(pages[0]));
    EXPECT_GT(CountColour(toolBar, kPictureBlue), 100) << "the toolbar pictures are missing";
}
}  // namespace
