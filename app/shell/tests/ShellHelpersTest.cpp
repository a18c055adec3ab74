// Clipboard text, the browser's command line and a view's tooltip texts,
// checked against the real clipboard, registry, a started process and a
// real tooltip request.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <atomic>
#include <thread>
#include "Browser.h"
#include "Clipboard.h"
#include "Document.h"
#include "TestSupport.h"
#include "ViewWithTooltips.h"

using namespace testsupport;

namespace {
// Returns the raw bytes behind a clipboard format, all GlobalSize bytes of them, so a terminator
// and any padding are included. It returns an empty string when the format is absent and
// "<clipboard busy>" when the clipboard cannot be opened.
std::string ClipboardBytes(UINT format) {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return "<clipboard busy>";
    if (HANDLE data = GetClipboardData(format)) {
        if (const char* text = static_cast<const char*>(GlobalLock(data))) {
            bytes.assign(text, GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

// Registers ".htm" pages with a test page type whose open command is the
// given text, and removes both again. Only used where no ".htm" type exists,
// so a machine's real browser association is never touched.
class RegisteredBrowser {
public:
    // True only when HKEY_CLASSES_ROOT\.htm cannot be opened. Any existing key, even an empty one,
    // makes the tests skip.
    static bool Possible() {
        HKEY key;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
        RegCloseKey(key);
        return false;
    }
    // The ".htm" default value names the test page type, whose open command gets the given text,
    // stored as REG_SZ or, for the expansion cases, REG_EXPAND_SZ.
    explicit RegisteredBrowser(const std::wstring& openCommand, DWORD type = REG_SZ) {
        SetDefault(L".htm", L"VistrelTestPage", REG_SZ);
        SetDefault(L"VistrelTestPage\\shell\\open\\command", openCommand, type);
    }
    // Both trees are deleted whole, including ".htm", which Possible showed did not exist before.
    ~RegisteredBrowser() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"VistrelTestPage");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
    }

private:
    static void SetDefault(const wchar_t* key, const std::wstring& value, DWORD type) {
        // The size is in bytes and counts the terminating zero character.
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, type, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
};

// The open command of "http" addresses, which the shell's own "open" of an
// address runs, replaced for the life of the object; the old one comes back.
class ShellWebCommand {
public:
    // Up to 2048 wide characters of the old command are read, and only a REG_SZ value counts. If
    // the read fails, hadOld_ stays false and the destructor deletes the value instead of
    // restoring it.
    explicit ShellWebCommand(const std::wstring& command) {
        wchar_t old[2048] = {};
        DWORD size = sizeof old;
        hadOld_ = RegGetValueW(HKEY_CLASSES_ROOT, kKey, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
        old_ = old;
        Set(command);
    }
    ~ShellWebCommand() {
        if (hadOld_) Set(old_);
        else RegDeleteKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr);
    }

private:
    // The default value of this key under HKEY_CLASSES_ROOT is what gets replaced.
    static constexpr const wchar_t* kKey = L"http\\shell\\open\\command";
    static void Set(const std::wstring& value) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    bool hadOld_ = false;
    std::wstring old_;
};

// The command line the recorder was started with, once it has written it.
std::wstring RecordedCommandLine(const std::wstring& record) {
    // Polls for up to 10 seconds until the recorder's file is non-empty. The assignment inside the
    // condition keeps the last contents read, which may be empty if the recorder never ran.
    std::string recorded;
    PumpUntil([&] { return !(recorded = ReadFileBytes(record)).empty(); }, 10000);
    // The recorder writes wide characters with no terminator, so the bytes are reinterpreted as
    // UTF-16. Integer division drops any odd trailing byte.
    return std::wstring(reinterpret_cast<const wchar_t*>(recorded.data()), recorded.size() / sizeof(wchar_t));
}

// Quotes both the recorder's path and the "%1" placeholder, so paths and addresses with spaces
// stay single arguments.
std::wstring RecorderCommand() { return L"\"" + JoinPath(ExeDirectory(), L"ArgsRecorder.exe") + L"\" \"%1\""; }

// Skips the test when ".htm" already has an association, so a machine's own association is never
// overwritten or deleted.
#define REQUIRE_FREE_PAGE_TYPE() \
    if (!RegisteredBrowser::Possible()) GTEST_SKIP() << "this machine has its own .htm association"
}  // namespace

TEST(Clipboard, HoldsTheWholeTextAsUtf8WithATerminatingZero) {
    const WString text = L"Fenster \u00fc \u4e2d <b>&";
    ASSERT_TRUE(CopyTextToClipboard(CF_TEXT, text));
    std::string expected = Narrow(text.c_str());
    std::string stored = ClipboardBytes(CF_TEXT);
    // The stored block must hold at least the text plus one more byte for the terminator checked
    // below.
    ASSERT_GE(stored.size(), expected.size() + 1);
    EXPECT_EQ(expected, stored.substr(0, expected.size()));
    EXPECT_EQ('\0', stored[expected.size()]);
}

TEST(Clipboard, LeavesTheClipboardAloneWhileAnotherWindowHoldsIt) {
    ASSERT_TRUE(CopyTextToClipboard(CF_TEXT, L"before"));
    std::atomic<int> stage{0};
    // Stage protocol: 0 means starting, 1 means the holder has the clipboard open, 2 asks it to
    // let go, and 3 means it could not open the clipboard at all.
    std::thread holder([&] {
        TestWindow owner(L"ClipboardHolder");
        if (OpenClipboard(owner)) {
            stage = 1;
            while (stage == 1) Sleep(5);
            CloseClipboard();
        } else {
            stage = 3;
        }
    });
    while (stage == 0) Sleep(5);
    // While another window holds the clipboard open, the copy must report failure and leave the
    // previous text.
    bool placed = CopyTextToClipboard(CF_TEXT, L"after");
    // Released only after the attempt, so the attempt is sure to happen while the clipboard is
    // held.
    stage = 2;
    holder.join();
    EXPECT_FALSE(placed);
    EXPECT_EQ(std::string("before"), ClipboardBytes(CF_TEXT).substr(0, 6));
}

TEST(Browser, CommandLineComesFromTheRegisteredOpenCommand) {
    REQUIRE_FREE_PAGE_TYPE();
    // Used by the expansion cases below and cleared again at the end of the test.
    SetEnvironmentVariableW(L"VISTREL_TEST_BROWSERS", L"C:\\b");
    // 3003 characters, well past MAX_PATH, so both the registry read and the expansion must handle
    // long text.
    const std::wstring longFolder = L"C:\\" + std::wstring(3000, L'x');
    struct Case {
        std::wstring openCommand;
        DWORD type;
        const wchar_t* address;
        std::wstring expected;
    };
    // Everything from "%1" onward is dropped, "-tail" included, and the address is appended in
    // quotes after a space. In the first case the space before "%1" remains, which gives two
    // spaces. Without "%1" there is one space. In the fourth case the address is appended without
    // quotes. A quote inside the address becomes %22.
    const Case cases[] = {
        {L"\"C:\\b\\view.exe\" \"%1\" -tail", REG_SZ, L"http://h/q?a=1", L"\"C:\\b\\view.exe\"  \"http://h/q?a=1\""},
        {L"C:\\b\\view.exe %1", REG_SZ, L"http://h/", L"C:\\b\\view.exe  \"http://h/\""},
        {L"C:\\b\\view.exe", REG_SZ, L"http://h/", L"C:\\b\\view.exe \"http://h/\""},
        {L"C:\\aol\\aol.exe %1", REG_SZ, L"http://h/", L"C:\\aol\\aol.exe http://h/"},
        // A quote in the address must not end the quoted argument early.
        {L"C:\\b\\view.exe", REG_SZ, L"http://h/?q=a\" -evil", L"C:\\b\\view.exe \"http://h/?q=a%22 -evil\""},
        // Environment strings are expanded, stored as either kind of text;
        // the address is put in afterwards and never expanded.
        {L"\"%VISTREL_TEST_BROWSERS%\\view.exe\" \"%1\"", REG_EXPAND_SZ, L"http://h/",
         L"\"C:\\b\\view.exe\"  \"http://h/\""},
        {L"%VISTREL_TEST_BROWSERS%\\view.exe %1", REG_SZ, L"http://h/?q=%VISTREL_TEST_BROWSERS%",
         L"C:\\b\\view.exe  \"http://h/?q=%VISTREL_TEST_BROWSERS%\""},
        {L"%NO_SUCH_VARIABLE_HERE%\\view.exe", REG_EXPAND_SZ, L"http://h/",
         L"%NO_SUCH_VARIABLE_HERE%\\view.exe \"http://h/\""},
        // Commands of any length are read whole.
        {L"\"" + longFolder + L"\\view.exe\" \"%1\"", REG_SZ, L"http://h/",
         L"\"" + longFolder + L"\\view.exe\"  \"http://h/\""},
        {L"%VISTREL_TEST_BROWSERS%" + longFolder.substr(2) + L"\\view.exe", REG_EXPAND_SZ, L"http://h/",
         L"C:\\b" + longFolder.substr(2) + L"\\view.exe \"http://h/\""},
    };
    // Each case registers its own command; the destructor removes it before the next case.
    for (const Case& c : cases) {
        RegisteredBrowser browser(c.openCommand, c.type);
        // Only the first 80 characters of the command go into the failure text, so the long cases
        // stay readable.
        EXPECT_STREQ(c.expected.c_str(), BrowserCommandLine(c.address).c_str()) << Narrow(c.openCommand.substr(0, 80));
    }
    SetEnvironmentVariableW(L"VISTREL_TEST_BROWSERS", nullptr);
}

TEST(Browser, StartsTheRegisteredProgramWithTheAddress) {
    REQUIRE_FREE_PAGE_TYPE();
    std::wstring folder = MakeTempFolder(L"browser");
    std::wstring record = JoinPath(folder, L"args.txt");
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", record.c_str());
    // Found through an environment string, as installers often register it.
    SetEnvironmentVariableW(L"VISTREL_TEST_BROWSERS", ExeDirectory().c_str());
    // Only the process environment changed here, so the expansion must use this process's
    // variables for the recorder to be found.
    RegisteredBrowser browser(L"\"%VISTREL_TEST_BROWSERS%\\ArgsRecorder.exe\" \"%1\"", REG_EXPAND_SZ);
    const wchar_t address[] = L"http://lookup.example/cgi-bin/lookup.asp?q=WM_SIZE";
    ASSERT_TRUE(OpenInBrowser(address, SW_SHOW));
    std::wstring line = RecordedCommandLine(record);
    // The recorder's command line must contain the address inside quotes.
    EXPECT_NE(std::wstring::npos, line.find(std::wstring(L"\"") + address + L"\"")) << Narrow(line);
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", nullptr);
    SetEnvironmentVariableW(L"VISTREL_TEST_BROWSERS", nullptr);
    DeleteFolderTree(folder);
}

// A registered browser that does not start leaves the address to the shell's
// own "open", which runs the program registered for "http" addresses.
TEST(Browser, FallsBackToTheShellWhenTheRegisteredProgramDoesNotStart) {
    REQUIRE_FREE_PAGE_TYPE();
    std::wstring folder = MakeTempFolder(L"browser");
    std::wstring record = JoinPath(folder, L"args.txt");
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", record.c_str());
    // This program path does not exist, so starting the registered browser fails and the shell's
    // "http" command, here the recorder, has to open the address.
    RegisteredBrowser browser(L"\"C:\\no such folder\\browser.exe\" \"%1\"");
    ShellWebCommand shell(RecorderCommand());
    const wchar_t address[] = L"http://lookup.example/cgi-bin/lookup.asp?q=WM_PAINT";
    ASSERT_TRUE(OpenInBrowser(address, SW_SHOW));
    std::wstring line = RecordedCommandLine(record);
    EXPECT_NE(std::wstring::npos, line.find(address)) << Narrow(line);
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", nullptr);
    DeleteFolderTree(folder);
}

// When neither way opens the address, the user reads which address it was.
TEST(Browser, TellsTheUserWhenNothingCouldOpenTheAddress) {
    REQUIRE_FREE_PAGE_TYPE();
    RegisteredBrowser browser(L"\"C:\\no such folder\\browser.exe\" \"%1\"");
    ShellWebCommand shell(L"\"C:\\no such folder\\shell-browser.exe\" \"%1\"");
    const wchar_t address[] = L"http://lookup.example/cgi-bin/lookup.asp?q=WM_MOVE";
    // With both commands pointing at missing programs, the plain open reports failure without
    // asking the user.
    EXPECT_FALSE(OpenInBrowser(address, SW_SHOW));

    TestWindow owner(L"BrowserOwner");
    HWND ownerWindow = owner;
    std::atomic<int> opened{-1};
    // The message box blocks its caller until it is dismissed, so it is raised on a second thread
    // while this thread finds it, checks it and closes it.
    std::thread asker([&] { opened = OpenInBrowserOrTell(ownerWindow, address) ? 1 : 0; });
    HWND box = nullptr;
    PumpUntil(
        [&] {
            // The box is found by dialog class and by its "Vistrel" caption.
            box = FindWindowW(L"#32770", L"Vistrel");
            return box != nullptr;
        },
        10000);
    ASSERT_NE(box, nullptr);
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    EXPECT_NE(std::wstring(text).find(address), std::wstring::npos) << Narrow(text);
    EXPECT_NE(std::wstring(text).find(L"No web browser could be started"), std::wstring::npos) << Narrow(text);
    // The box must be owned by the window passed in.
    EXPECT_EQ(GetWindow(box, GW_OWNER), ownerWindow);
    // Pressing OK ends the box, after which the asker records 0 because nothing was opened.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    PumpUntil([&] { return opened != -1; }, 10000);
    asker.join();
    EXPECT_EQ(opened.load(), 0);
}

namespace {
// Adds nothing to CViewWithTooltips, so the tests exercise its tooltip handling unchanged.
class TooltipView : public CViewWithTooltips {};

// Tooltip texts are requested by sending WM_NOTIFY directly to the view, without a tooltip control
// or mouse movement.
struct TooltipFixture : ::testing::Test {
    TooltipFixture() : frame(L"TooltipFrame") {
        view = new TooltipView;
        EXPECT_TRUE(view->CreateView(frame, new Document));
    }
    ~TooltipFixture() override { DestroyWindow(view->Handle()); }

    WString WideTip(UINT_PTR idFrom, UINT flags) {
        NMTTDISPINFOW info = {};
        info.hdr.code = TTN_GETDISPINFOW;
        info.hdr.idFrom = idFrom;
        info.uFlags = flags;
        SendMessageW(view->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? WString(info.lpszText) : WString(L"<none>");
    }
    // The buffer is filled with 'x' first, so an unterminated or untouched buffer shows up.
    // strnlen stops at the 80-character size of szText.
    std::string NarrowTip(UINT_PTR idFrom) {
        NMTTDISPINFOA info = {};
        info.hdr.code = TTN_GETDISPINFOA;
        info.hdr.idFrom = idFrom;
        memset(info.szText, 'x', sizeof(info.szText));
        SendMessageW(view->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::string(info.szText, strnlen(info.szText, sizeof(info.szText)));
    }

    TestWindow frame;
    TooltipView* view = nullptr;
};
}  // namespace

TEST_F(TooltipFixture, ButtonsGetTheirStringByCommandId) {
    EXPECT_STREQ(L"Save the properties for this window", WideTip(2001, 0).c_str());
    // Id 0 gives an empty string, not a null text pointer.
    EXPECT_STREQ(L"", WideTip(0, 0).c_str());
}

TEST_F(TooltipFixture, ControlsNamedByWindowGetTheirStringByControlId) {
    // The control's id, 2001, is the last argument. With TTF_IDISHWND, idFrom carries the window
    // handle, and the view looks up the text by that window's control id.
    TestWindow control(L"TooltipControl", L"", WS_CHILD, view->Handle(), 0, 0, 0, 10, 10, 2001);
    EXPECT_STREQ(L"Save the properties for this window",
                 WideTip(reinterpret_cast<UINT_PTR>(control.Get()), TTF_IDISHWND).c_str());
}

// The text for 2002 is longer than 80 characters. The wide request returns it whole, while the
// narrow one fits the 80-character szText: 79 characters plus the terminator, matching the first
// 79 of the wide text.
TEST_F(TooltipFixture, LongTextsAreWholeWhenWideAndCutToTheBufferWhenNarrow) {
    WString wide = WideTip(2002, 0);
    EXPECT_GT(wide.GetLength(), 80);
    std::string narrow = NarrowTip(2002);
    EXPECT_EQ(79u, narrow.size());
    EXPECT_EQ(Narrow(wide.c_str()).substr(0, 79), narrow);
}
