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
// Returns all GlobalSize bytes of the format's data, which can run past the text's terminating
// zero. A clipboard that cannot be opened gives a marker string instead of an empty one, so
// comparisons fail visibly.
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
    // True only when HKEY_CLASSES_ROOT\.htm cannot be opened for reading; any existing key, even
    // an empty one, makes the tests that need it skip.
    static bool Possible() {
        HKEY key;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
        RegCloseKey(key);
        return false;
    }
    explicit RegisteredBrowser(const std::wstring& openCommand) {
        // The results of RegSetKeyValueW are not checked; a failed write shows up only through the
        // tests' expectations.
        SetDefault(L".htm", L"VistrelTestPage");
        SetDefault(L"VistrelTestPage\\shell\\open\\command", openCommand);
    }
    ~RegisteredBrowser() {
        // The page type is deleted first and then .htm; both trees were created by this object,
        // because the tests first check that .htm did not exist.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"VistrelTestPage");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
    }

private:
    static void SetDefault(const wchar_t* key, const std::wstring& value) {
        // The size in bytes includes the terminating zero: a 5-character value is passed as 12
        // bytes.
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
};

// This is a bare if, not wrapped in a block, and it is used as the first statement of a test,
// where GTEST_SKIP returns from the test body.
#define REQUIRE_FREE_PAGE_TYPE() \
    if (!RegisteredBrowser::Possible()) GTEST_SKIP() << "this machine has its own .htm association"
}  // namespace

TEST(Clipboard, HoldsTheWholeTextAsUtf8WithATerminatingZero) {
    const WString text = L"Fenster \u00fc \u4e2d <b>&";
    ASSERT_TRUE(CopyTextToClipboard(CF_TEXT, text));
    std::string expected = Narrow(text.c_str());
    std::string stored = ClipboardBytes(CF_TEXT);
    // At least one byte past the text must be stored, and it must be zero; bytes after it are not
    // checked, because the block can be larger.
    ASSERT_GE(stored.size(), expected.size() + 1);
    EXPECT_EQ(expected, stored.substr(0, expected.size()));
    EXPECT_EQ('\0', stored[expected.size()]);
}

TEST(Clipboard, LeavesTheClipboardAloneWhileAnotherWindowHoldsIt) {
    ASSERT_TRUE(CopyTextToClipboard(CF_TEXT, L"before"));
    std::atomic<int> stage{0};
    // The holder opens the clipboard with its own window and keeps it open until stage becomes 2;
    // stage 3 means it could not open it.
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
    // This call is made while the other thread holds the clipboard, so it must fail and leave
    // "before" in place.
    bool placed = CopyTextToClipboard(CF_TEXT, L"after");
    // This lets the holder close the clipboard; join waits for that, so the read below can open
    // the clipboard.
    stage = 2;
    holder.join();
    EXPECT_FALSE(placed);
    EXPECT_EQ(std::string("before"), ClipboardBytes(CF_TEXT).substr(0, 6));
}

TEST(Browser, CommandLineComesFromTheRegisteredOpenCommand) {
    REQUIRE_FREE_PAGE_TYPE();
    struct Case {
        const wchar_t* openCommand;
        const wchar_t* address;
        const wchar_t* expected;
    };
    // Where the open command has %1, %1 and everything after it are dropped and the quoted address
    // follows after a space, which leaves two spaces. Without %1, one space separates the program
    // and the address. The fourth program gets the address unquoted in place of %1.
    const Case cases[] = {
        {L"\"C:\\b\\view.exe\" \"%1\" -tail", L"http://h/q?a=1", L"\"C:\\b\\view.exe\"  \"http://h/q?a=1\""},
        {L"C:\\b\\view.exe %1", L"http://h/", L"C:\\b\\view.exe  \"http://h/\""},
        {L"C:\\b\\view.exe", L"http://h/", L"C:\\b\\view.exe \"http://h/\""},
        {L"C:\\aol\\aol.exe %1", L"http://h/", L"C:\\aol\\aol.exe http://h/"},
        // A quote in the address must not end the quoted argument early.
        {L"C:\\b\\view.exe", L"http://h/?q=a\" -evil", L"C:\\b\\view.exe \"http://h/?q=a%22 -evil\""},
    };
    for (const Case& c : cases) {
        // Each case registers afresh, and the destructor removes the registration before the next
        // case.
        RegisteredBrowser browser(c.openCommand);
        EXPECT_STREQ(c.expected, BrowserCommandLine(c.address).c_str()) << Narrow(c.openCommand);
    }
}

TEST(Browser, StartsTheRegisteredProgramWithTheAddress) {
    REQUIRE_FREE_PAGE_TYPE();
    std::wstring folder = MakeTempFolder(L"browser");
    std::wstring record = JoinPath(folder, L"args.txt");
    // The variable is set in this process before the start; ArgsRecorder.exe reads it to know
    // where to write its command line.
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", record.c_str());
    RegisteredBrowser browser(L"\"" + JoinPath(ExeDirectory(), L"ArgsRecorder.exe") + L"\" \"%1\"");
    const wchar_t address[] = L"http://lookup.example/cgi-bin/lookup.asp?q=WM_SIZE";
    ASSERT_TRUE(OpenInBrowser(address, SW_SHOW));
    std::string recorded;
    // The wait's result is ignored; if the record stays empty, the find below fails.
    PumpUntil([&] { return !(recorded = ReadFileBytes(record)).empty(); }, 10000);
    // The record is read as UTF-16; an odd trailing byte is dropped by the division.
    std::wstring line(reinterpret_cast<const wchar_t*>(recorded.data()), recorded.size() / sizeof(wchar_t));
    EXPECT_NE(std::wstring::npos, line.find(std::wstring(L"\"") + address + L"\"")) << Narrow(line);
    SetEnvironmentVariableW(L"VISTREL_ARGS_FILE", nullptr);
    DeleteFolderTree(folder);
}

TEST(Browser, FailsWhenTheRegisteredProgramDoesNotExist) {
    REQUIRE_FREE_PAGE_TYPE();
    RegisteredBrowser browser(L"\"C:\\no such folder\\browser.exe\" \"%1\"");
    // The registered program's path does not exist, so the start must be reported as failed.
    EXPECT_FALSE(OpenInBrowser(L"http://h/", SW_SHOW));
}

namespace {
class TooltipView : public CViewWithTooltips {};

struct TooltipFixture : ::testing::Test {
    TooltipFixture() : frame(L"TooltipFrame") {
        // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a
        // constructor.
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
    // The narrow form fills szText instead. The buffer is first filled with 'x', so a missing
    // terminator shows as a full 80-character result, since strnlen stops at the buffer size.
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
    // Id 0 has no string and must give an empty text rather than a null pointer.
    EXPECT_STREQ(L"", WideTip(0, 0).c_str());
}

TEST_F(TooltipFixture, ControlsNamedByWindowGetTheirStringByControlId) {
    // A child with control id 2001 is used with TTF_IDISHWND, so idFrom carries its handle, and
    // the view must look up the control id to get command 2001's string.
    TestWindow control(L"TooltipControl", L"", WS_CHILD, view->Handle(), 0, 0, 0, 10, 10, 2001);
    EXPECT_STREQ(L"Save the properties for this window",
                 WideTip(reinterpret_cast<UINT_PTR>(control.Get()), TTF_IDISHWND).c_str());
}

TEST_F(TooltipFixture, LongTextsAreWholeWhenWideAndCutToTheBufferWhenNarrow) {
    WString wide = WideTip(2002, 0);
    EXPECT_GT(wide.GetLength(), 80);
    std::string narrow = NarrowTip(2002);
    // 79 characters are the 80-character szText less its terminating zero.
    EXPECT_EQ(79u, narrow.size());
    EXPECT_EQ(Narrow(wide.c_str()).substr(0, 79), narrow);
}
