/*
 * Checks WindowInfo, which turns a window's class name, text, geometry, handle, owner module and
 * properties into display strings. It runs against windows of this process and of a helper
 * process. The class name is cached per binding and SetWindow rebinds. The other texts are read
 * from the window and come back empty once the handle is dead. A window that does not answer gives
 * kHung after a short wait instead of blocking the caller.
 */
#include "StyleTable.h"
#include "TestSupport.h"
#include "WindowInfo.h"
#include <gtest/gtest.h>
#include <chrono>

using namespace testsupport;

namespace {
// Must match the text WindowInfo returns for an unresponsive window exactly.
const wchar_t kHung[] = L"Window did not respond in time (probably hung)";

// Times one call on the steady clock in milliseconds, so clock changes cannot skew the time-out
// checks.
double MillisecondsOf(const std::function<void()>& work) {
    auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

bool EndsWithNoCase(const WString& text, const wchar_t* tail) {
    int length = int(wcslen(tail));
    // A tail longer than the text gives false before Mid is given a negative start.
    return text.GetLength() >= length && text.Mid(text.GetLength() - length).EqualsNoCase(tail);
}
}  // namespace

TEST(WindowInfo, WindowTextIsSevenBitAsciiAndAtMost255Characters) {
    struct Case { std::wstring title; std::wstring expected; };
    // Characters outside 7-bit ASCII become '?', and text is cut to 255 characters.
    const Case cases[] = {
        {L"plain text", L"plain text"},
        {L"Fen\xEAtre \x4E2D", L"Fen?tre ?"},
        {std::wstring(300, L'x'), std::wstring(255, L'x')},
        {L"", L""},
    };
    for (const Case& c : cases) {
        TestWindow window(L"WindowInfoTop", c.title.c_str());
        WindowInfo info(window);
        EXPECT_STREQ(c.expected.c_str(), info.WindowText()) << Narrow(c.title);
    }
}

TEST(WindowInfo, RebindingAndDestroyedHandles) {
    TestWindow parent(L"WindowInfoTop", L"parent");
    // Control id 1234 is set at creation; WindowIdText prints it in decimal.
    TestWindow button(L"Button", L"b", WS_CHILD, parent, 0, 0, 0, 10, 10, 1234);
    TestWindow edit(L"Edit", L"e", WS_CHILD, parent);
    WindowInfo info(button);
    EXPECT_STREQ(L"Button", info.ClassName());
    EXPECT_STREQ(L"1234", info.WindowIdText());
    info.SetWindow(edit);
    EXPECT_STREQ(L"Edit", info.ClassName());  // not the cached name of the old binding

    HWND gone = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    WindowInfo dead(gone);
    // Repeated calls stay empty, so a failed lookup is never kept as a name.
    for (int i = 0; i < 2; ++i) EXPECT_STREQ(L"", dead.ClassName());
    EXPECT_STREQ(L"", dead.WindowText());
    EXPECT_STREQ(L"", dead.WindowRectText());
    EXPECT_STREQ(L"", dead.ClientSizeText());
    EXPECT_STREQ(L"", dead.WindowIdText());
    EXPECT_STREQ(L"", dead.OwnerModule());
    EXPECT_STREQ(L"", dead.PropertiesText(L", "));
}

TEST(WindowInfo, GeometryHandleAndOwnerTexts) {
    TestWindow window(L"WindowInfoPopup", L"geometry", WS_POPUP, nullptr, 0, 30, 40, 200, 100);
    WindowInfo info(window);
    // Left, top, right, bottom: 30 + 200 = 230 and 40 + 100 = 140. A popup without border or
    // caption has no frame, so the client size equals the window size.
    EXPECT_STREQ(L"30, 40, 230, 140", info.WindowRectText());
    EXPECT_STREQ(L"200, 100", info.WindowSizeText());
    EXPECT_STREQ(L"0, 0, 200, 100", info.ClientRectText());
    EXPECT_STREQ(L"200, 100", info.ClientSizeText());
    wchar_t handle[16];
    // HandleText shows the low 32 bits of the handle as eight upper-case hex digits.
    _snwprintf(handle, 16, L"%08X", unsigned(reinterpret_cast<ULONG_PTR>(window.Get())));
    EXPECT_STREQ(handle, info.HandleText());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_TRUE(info.OwnerModule().EqualsNoCase(self)) << Narrow(info.OwnerModule().c_str());

    wchar_t small[8];
    // Returns the number of characters written; a zero size writes nothing and gives 0.
    EXPECT_EQ(7, ProcessImagePath(GetCurrentProcessId(), small, 8));  // cut to fit, terminated
    EXPECT_EQ(0, small[7]);
    EXPECT_EQ(0, ProcessImagePath(GetCurrentProcessId(), small, 0));
}

TEST(WindowInfo, PropertiesByNameAndByAtom) {
    TestWindow window(L"WindowInfoTop", L"props");
    ATOM atom = GlobalAddAtomW(L"WindowInfoAtomProperty");
    ASSERT_NE(0, atom);
    ASSERT_TRUE(SetPropW(window, L"WindowInfoNamed", reinterpret_cast<HANDLE>(0x2A)));
    ASSERT_TRUE(SetPropW(window, MAKEINTATOM(atom), reinterpret_cast<HANDLE>(0x10)));
    WindowInfo info(window);
    std::wstring text = info.PropertiesText(L"; ").c_str();
    // Each entry is name, two spaces, the value as 0x and at least eight hex digits, two spaces,
    // then the value in signed decimal.
    EXPECT_NE(std::wstring::npos, text.find(L"WindowInfoNamed  0x0000002A  (42)")) << Narrow(text);
    // Windows reports a property set by atom with the atom, Wine with its name.
    EXPECT_NE(std::wstring::npos, text.find(L"WindowInfoAtomProperty  0x00000010  (16)")) << Narrow(text);
    EXPECT_STREQ(L"Atom: WindowInfoAtomProperty  0x00000010  (16)",
                 PropertyEntryText(MAKEINTATOM(atom), reinterpret_cast<HANDLE>(0x10)));
    // A handle of -1 prints all 16 hex digits, so eight is a minimum width, not a cut.
    EXPECT_STREQ(L"Negative  0xFFFFFFFFFFFFFFFF  (-1)", PropertyEntryText(L"Negative", reinterpret_cast<HANDLE>(-1)));
    EXPECT_NE(std::wstring::npos, text.find(L"; ")) << Narrow(text);
    RemovePropW(window, L"WindowInfoNamed");
    RemovePropW(window, MAKEINTATOM(atom));
    GlobalDeleteAtom(atom);
}

TEST(WindowInfo, WindowOfAnotherProcessThatHangsAndThenDies) {
    HelperProcess helper;
    // The helper speaks in lines: Ask sends a command and returns its reply, and the first line
    // read is its start-up line, waited for up to 10 seconds.
    ASSERT_TRUE(helper.Start(JoinPath(ExeDirectory(), L"WindowHelper.exe")));
    std::string line;
    ASSERT_TRUE(helper.ReadLine(line, 10000));
    HWND window = WindowFromHex(helper.Ask("create WindowInfoHelperClass Helper title"));
    ASSERT_TRUE(IsWindow(window));
    ASSERT_EQ("ok", helper.Ask("move " + HexOf(window) + " 40 50 300 200"));
    // The non-ASCII letter sent here comes back as '?' in WindowText.
    ASSERT_EQ("ok", helper.Ask("settext " + HexOf(window) + " Caf\xC3\xA9 helper"));
    HWND button = WindowFromHex(helper.Ask("child " + HexOf(window) + " Button Press"));

    WindowInfo info(window);
    EXPECT_STREQ(L"WindowInfoHelperClass", info.ClassName());
    EXPECT_STREQ(L"Caf? helper", info.WindowText());
    EXPECT_STREQ(L"40, 50, 340, 250", info.WindowRectText());
    EXPECT_STREQ(L"300, 200", info.WindowSizeText());
    EXPECT_TRUE(EndsWithNoCase(info.OwnerModule(), L"\\WindowHelper.exe")) << info.OwnerModule().Ansi();
    WindowInfo child(button);
    EXPECT_STREQ(L"WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON", FormatWindowStyle(child, L" | "));

    // A hung window costs the caller the time-out, not the hang.
    ASSERT_TRUE(helper.WriteLine("hang 3000"));
    // Gives the helper time to stop answering before the text is asked for.
    Sleep(300);
    WString text;
    double elapsed = MillisecondsOf([&] { text = info.WindowText(); });
    EXPECT_STREQ(kHung, text);
    // Far below the helper's 3000 ms hang, so the call gave up instead of waiting it out.
    EXPECT_LT(elapsed, 1000.0);
    EXPECT_STREQ(L"WindowInfoHelperClass", info.ClassName());  // no message needed
    // The helper answers only when its hang is over, so the steps after this run against a
    // responsive process.
    ASSERT_TRUE(helper.ReadLine(line, 10000));
    EXPECT_EQ("ok", line);

    // Destroyed between two calls: the cached class name stays, every other text empties.
    ASSERT_EQ("ok", helper.Ask("destroy " + HexOf(window)));
    EXPECT_STREQ(L"WindowInfoHelperClass", info.ClassName());
    elapsed = MillisecondsOf([&] {
        EXPECT_STREQ(L"", info.WindowText());
        EXPECT_STREQ(L"", info.WindowRectText());
        EXPECT_STREQ(L"", info.OwnerModule());
        EXPECT_STREQ(L"", info.PropertiesText(L", "));
    });
    EXPECT_LT(elapsed, 1000.0);
    info.SetWindow(window);
    // SetWindow drops the cached name, and a fresh lookup on the dead handle gives empty text.
    EXPECT_STREQ(L"", info.ClassName());
    EXPECT_EQ("bye", helper.Ask("quit"));
    // quit is answered with bye; Wait then allows up to 5 seconds for the process to end.
    EXPECT_TRUE(helper.Wait(5000));
}
