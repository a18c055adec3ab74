// In this process: finding windows by class, what is learned about a process
// with few or no rights and its page, and the colour picker's palette driven
// as a user drives it.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ColourPicker.h"
#include "DialogPage.h"
#include "FindWindowsDialog.h"
#include "ProcessFacts.h"
#include "ProcessPage.h"
#include "TestSupport.h"

using testsupport::HelperProcess;
using testsupport::Narrow;
using testsupport::PumpUntil;
using testsupport::TestWindow;

namespace {
// WString::Find gives a negative index when the piece is absent.
bool Contains(const WString& text, const wchar_t* piece) { return text.Find(piece) >= 0; }

bool Has(const std::vector<HWND>& windows, HWND window) {
    for (HWND found : windows)
        if (found == window) return true;
    return false;
}

// Waits up to 10000 ms for the helper's first line before any command is sent.
void StartHelper(HelperProcess& helper) {
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
}
}  // namespace

// Four windows in this process: two top-level FindTopClass windows, one never shown, a
// FindMiddleClass child, and a hidden FindTopClass grandchild. A mixed-case query finds exactly
// the three FindTopClass windows. An empty name or a prefix finds none, so the whole class name
// must match.
TEST(FindWindowsOfClass, FindsTopLevelAndNestedWindowsHiddenOnesTooIgnoringCase) {
    TestWindow top(L"FindTopClass", L"top");
    TestWindow hiddenTop(L"FindTopClass", L"hidden top", WS_OVERLAPPED);
    TestWindow middle(L"FindMiddleClass", L"", WS_CHILD | WS_VISIBLE, top);
    TestWindow nested(L"FindTopClass", L"nested", WS_CHILD, middle);
    std::vector<HWND> found = FindWindowsOfClass(L"findtopCLASS");
    EXPECT_TRUE(Has(found, top));
    EXPECT_TRUE(Has(found, hiddenTop));
    EXPECT_TRUE(Has(found, nested));
    EXPECT_FALSE(Has(found, middle));
    // Exactly three, so no other window in the test process has this class.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(FindWindowsOfClass(L"").empty());
    EXPECT_TRUE(FindWindowsOfClass(L"FindTop").empty());
}

// With no process handle, facts come from the system's lists alone. Path, parent, threads and
// windows are known; memory and times are not.
TEST(ProcessFacts, WithoutAHandleTheSystemListsStillTellPathThreadsAndWindows) {
    HelperProcess helper;
    StartHelper(helper);
    HWND window = testsupport::WindowFromHex(helper.Ask("create FactsTarget Facts title"));
    ProcessFacts facts = GatherProcessFacts(helper.ProcessId(), nullptr);
    EXPECT_TRUE(facts.listed);
    EXPECT_TRUE(Contains(facts.imagePath, L"WindowHelper.exe")) << Narrow(facts.imagePath.c_str());
    // The parent is this test process, because it started the helper.
    EXPECT_EQ(facts.parentId, GetCurrentProcessId());
    EXPECT_FALSE(facts.threads.empty());
    EXPECT_FALSE(facts.memoryKnown);
    EXPECT_FALSE(facts.timesKnown);
    bool listed = false;
    for (const ProcessWindow& shown : facts.windows) listed |= shown.window == window && shown.className == WString(L"FactsTarget");
    EXPECT_TRUE(listed);

    // With false and no rights, the page must say that the process could not be opened, yet still
    // show what the lists gave.
    WString page = ProcessPageHtml(facts, false, 0);
    for (const wchar_t* piece : {L"WindowHelper.exe", L"could not be opened", L"FactsTarget &quot;Facts title&quot;",
                                 L"Threads", L"Parent process"})
        EXPECT_TRUE(Contains(page, piece)) << Narrow(piece);
    helper.Ask("quit");
}

TEST(ProcessFacts, TheLeastRightsGiveStateAndTimesAndTheEndIsSeen) {
    HelperProcess helper;
    StartHelper(helper);
    const DWORD limited = 0x1000 | SYNCHRONIZE;  // PROCESS_QUERY_LIMITED_INFORMATION
    // Only these rights are asked for, so the facts below show what limited query alone yields.
    HANDLE process = OpenProcess(limited, FALSE, helper.ProcessId());
    ASSERT_NE(process, nullptr);
    ProcessFacts running = GatherProcessFacts(helper.ProcessId(), process);
    EXPECT_TRUE(running.running);
    EXPECT_TRUE(running.timesKnown);
    // No exit code is known while the process runs.
    EXPECT_FALSE(running.exitKnown);
    WString page = ProcessPageHtml(running, true, limited);
    EXPECT_TRUE(Contains(page, L"limited query"));
    EXPECT_TRUE(Contains(page, L"Running"));

    helper.Ask("quit");
    ASSERT_TRUE(helper.Wait(10000));
    // The same handle is used after the helper has exited; the open handle keeps the ended
    // process's exit code readable.
    ProcessFacts ended = GatherProcessFacts(helper.ProcessId(), process);
    EXPECT_TRUE(ended.exitKnown);
    // Once the process has ended, none of its windows are listed.
    EXPECT_TRUE(ended.windows.empty());
    EXPECT_TRUE(Contains(ProcessPageHtml(ended, true, limited), L"<b>Ended</b> with exit code"));
    CloseHandle(process);
}

TEST(ProcessFacts, OwnProcessOpensWithTheRichestStepAndAllIsRead) {
    DWORD granted = 0;
    // For its own process the call returns the fullest set of rights checked here, and reports it
    // through granted.
    HANDLE process = OpenProcessForFacts(GetCurrentProcessId(), granted);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(granted, DWORD(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE));
    ProcessFacts facts = GatherProcessFacts(GetCurrentProcessId(), process);
    EXPECT_TRUE(facts.memoryKnown);
    EXPECT_GT(facts.workingSet, 0u);
    EXPECT_TRUE(Contains(ProcessPageHtml(facts, true, granted), L"Working set"));
    CloseHandle(process);
    // For id 0xFFFFFFF0 no process opens: the call returns null and sets granted back to 0.
    EXPECT_EQ(OpenProcessForFacts(0xFFFFFFF0, granted), nullptr);
    EXPECT_EQ(granted, 0u);
}

// 0x1A2B3C is written after "window:" as eight upper-case hex digits and parses back to the same
// handle. An empty digit part, non-hex digits, a capitalised prefix, other schemes, an empty
// string and null all give null.
TEST(ProcessPage, WindowLinksNameTheirWindowAndNothingElse) {
    HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1A2B3C));
    EXPECT_STREQ(ProcessWindowLink(window).c_str(), L"window:001A2B3C");
    EXPECT_EQ(WindowOfProcessLink(ProcessWindowLink(window)), window);
    for (const wchar_t* other : {L"window:", L"window:12zz", L"Window:0012", L"copy-window", L"http://h/", L""})
        EXPECT_EQ(WindowOfProcessLink(other), nullptr) << Narrow(other);
    EXPECT_EQ(WindowOfProcessLink(nullptr), nullptr);
}

namespace {
// The colour button's notice, when the message is one.
const ColourPickerNotice* NoticeIn(UINT message, LPARAM lParam) {
    // lParam is read as a notice only for WM_NOTIFY. Only codes from CPN_SELCHANGE to
    // CPN_SELENDCANCEL count, and the expected lists show that CPN_DROPDOWN and CPN_CLOSEUP fall
    // in that range.
    if (message != WM_NOTIFY) return nullptr;
    const auto* notice = reinterpret_cast<const ColourPickerNotice*>(lParam);
    UINT code = notice->header.code;
    return code >= CPN_SELCHANGE && code <= CPN_SELENDCANCEL ? notice : nullptr;
}

// A parent that records what its colour button tells it, and at the palette's
// opening drives it with the messages a user's pointer or keys would make.
struct PickerHost {
    // One notice: its code, the colour it carried, and the sender's id from the header.
    struct Heard {
        UINT message;
        COLORREF colour;
        LPARAM id;
    };
    // The owner-drawn button's id, 1055, is checked against the id each notice carries.
    PickerHost() : parent(L"PickerHostWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 100, 100, 300, 200) {
        button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 80, 24, parent, 
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(1055)), nullptr, nullptr);
        // Subclass id 1, with this host as the reference data; the destructor removes it again.
        SetWindowSubclass(parent, Listen, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~PickerHost() { RemoveWindowSubclass(parent, Listen, 1); }

    static LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
        auto* host = reinterpret_cast<PickerHost*>(self);
        if (const ColourPickerNotice* notice = NoticeIn(message, lParam)) {
            // The same id twice: in wParam, as WM_NOTIFY has it, and in the header.
            EXPECT_EQ(wParam, notice->header.idFrom);
            EXPECT_EQ(notice->header.hwndFrom, host->button);
            // Every colour notice is recorded in the order it arrives; the drop-down notice also
            // starts the script.
            host->heard.push_back({notice->header.code, notice->colour, static_cast<LPARAM>(notice->header.idFrom)});
            if (notice->header.code == CPN_DROPDOWN) host->Drive();
            // Returning 0 keeps colour notices from reaching the default handling.
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    // Posted, so they arrive in the palette's own loop.
    void Drive() {
        // The palette is found by its class name; script steps with a null hwnd are sent to it.
        palette = FindWindowW(CColourPicker::kPaletteClass, nullptr);
        for (const MSG& step : script) PostMessageW(step.hwnd ? step.hwnd : palette, step.message, step.wParam, step.lParam);
    }

    std::vector<UINT> Messages() const {
        std::vector<UINT> messages;
        for (const Heard& one : heard) messages.push_back(one.message);
        return messages;
    }

    TestWindow parent;
    HWND button = nullptr;
    HWND palette = nullptr;
    std::vector<MSG> script;
    std::vector<Heard> heard;
};

// Palette cells: 18 pixels, 4 pixels from the edge, below a 22-pixel
// "Automatic" row with 4 pixels under it.
LPARAM CellPoint(int cell) { return MAKELPARAM(4 + (cell % 8) * 18 + 9, 26 + 4 + (cell / 8) * 18 + 9); }
// A point inside the "Automatic" row, which spans the top 22 pixels.
const LPARAM kAutomaticPoint = MAKELPARAM(60, 15);
}  // namespace

// Forty colours, eight to a row: index 9 is row 1, column 1, and index 39 is the last.
TEST(ColourPicker, PaletteNamesTheFortyColoursRowByRow) {
    EXPECT_STREQ(kPaletteColours[0].name, L"Black");
    EXPECT_EQ(kPaletteColours[9].colour, RGB(255, 104, 32));
    EXPECT_STREQ(kPaletteColours[35].name, L"Pale green ");
    EXPECT_EQ(kPaletteColours[37].colour, RGB(104, 131, 139));
    EXPECT_EQ(kPaletteColours[39].colour, RGB(255, 255, 255));
}

TEST(ColourPicker, PointerAndKeysChooseOrGiveUp) {
    const COLORREF start = RGB(1, 2, 3);
    struct Case {
        const char* what;
        std::vector<MSG> script;
        std::vector<UINT> expected;
        COLORREF ended;
    };
    // By CellPoint, cell 9's centre is x = 4 + 18 + 9 = 31 and y = 26 + 4 + 18 + 9 = 57. Escape
    // after hovering and a click outside both end with the start colour; only the outside click
    // gives no CPN_SELCHANGE. The two key moves each give one CPN_SELCHANGE and end on index 8.
    const Case cases[] = {
        {"hover then click a colour",
         {{nullptr, WM_MOUSEMOVE, 0, CellPoint(9)}, {nullptr, WM_LBUTTONUP, 0, CellPoint(9)}},
         {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDOK},
         RGB(255, 104, 32)},
        {"Automatic",
         {{nullptr, WM_MOUSEMOVE, 0, kAutomaticPoint}, {nullptr, WM_LBUTTONUP, 0, kAutomaticPoint}},
         {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDOK},
         kAutomaticColour},
        {"hover, then Escape gives the colour back",
         {{nullptr, WM_MOUSEMOVE, 0, CellPoint(39)}, {nullptr, WM_KEYDOWN, VK_ESCAPE, 0}},
         {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDCANCEL},
         start},
        {"a click elsewhere gives up",
         {{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-50, -50)}},
         {CPN_DROPDOWN, CPN_CLOSEUP, CPN_SELENDCANCEL},
         start},
        {"keys move and choose",
         {{nullptr, WM_KEYDOWN, VK_RIGHT, 0}, {nullptr, WM_KEYDOWN, VK_DOWN, 0}, {nullptr, WM_KEYDOWN, VK_RETURN, 0}},
         {CPN_DROPDOWN, CPN_SELCHANGE, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDOK},
         kPaletteColours[8].colour},
    };
    for (const Case& c : cases) {
        // A fresh host and picker for each case, so notices do not carry over.
        PickerHost host;
        CColourPicker picker;
        ASSERT_TRUE(picker.Attach(host.button, start, true, true));
        host.script = c.script;
        picker.DropDown();
        // DropDown has returned by now and the palette has closed, as the checks of the notices
        // and of the palette window confirm.
        EXPECT_EQ(host.Messages(), c.expected) << c.what;
        EXPECT_EQ(picker.Colour(), c.ended) << c.what;
        ASSERT_FALSE(host.heard.empty());
        EXPECT_EQ(host.heard.back().colour, c.ended) << c.what;
        // The last notice still carries the button's id, 1055.
        EXPECT_EQ(host.heard.back().id, 1055) << c.what;
        EXPECT_FALSE(IsWindow(host.palette)) << c.what;
    }
}

TEST(ColourPicker, PaletteHasTipsAndStaysOnTheScreen) {
    PickerHost host;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Moves the parent to the bottom-right corner of the work area at 100 by 60 pixels, which
    // leaves no room for the palette below the button.
    MoveWindow(host.parent, work.right - 100, work.bottom - 60, 100, 60, TRUE);
    CColourPicker picker;
    ASSERT_TRUE(picker.Attach(host.button, RGB(0, 0, 0), true, true));
    RECT placed = {};
    int tools = 0;
    // At the opening: measure, then leave with Escape.
    host.script = {{nullptr, WM_KEYDOWN, VK_ESCAPE, 0}};
    // Measures at the drop-down notice, while the palette is open: the palette's rectangle, and
    // the tool count of the tooltip window it owns.
    struct Probe {
        static LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
            auto* out = reinterpret_cast<std::pair<RECT*, int*>*>(data);
            const ColourPickerNotice* notice = NoticeIn(message, lParam);
            if (notice && notice->header.code == CPN_DROPDOWN) {
                HWND palette = FindWindowW(CColourPicker::kPaletteClass, nullptr);
                GetWindowRect(palette, out->first);
                HWND tips = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
                for (; tips; tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr))
                    if (GetWindow(tips, GW_OWNER) == palette) *out->second = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
            }
            return DefSubclassProc(window, message, wParam, lParam);
        }
    };
    std::pair<RECT*, int*> out(&placed, &tools);
    // Subclass id 2 sits beside the host's id 1 and passes every message on, so the host still
    // sees the notice and drives the Escape.
    SetWindowSubclass(host.parent, Probe::Listen, 2, reinterpret_cast<DWORD_PTR>(&out));
    picker.DropDown();
    RemoveWindowSubclass(host.parent, Probe::Listen, 2);
    // One tip for each of the forty colours.
    EXPECT_EQ(tools, 40);
    EXPECT_GT(placed.right, placed.left);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    RECT button;
    GetWindowRect(host.button, &button);
    EXPECT_LE(placed.bottom, button.top) << "no room below: it opens above the button";
}

// The cases show the rules: whitespace runs, newlines included, become one space. <br> ends a
// line, while <p> and headings leave an empty line. The head is dropped, list items start with "-
// ", table cells are joined by spaces and rows by line breaks. Known entities are decoded, while
// unknown ones and a bare & stay. Comments and an unfinished tag are dropped, and trailing space
// is trimmed.
TEST(DialogPage, PlainTextKeepsTheWordsLinesAndParagraphsOfThePage) {
    struct Case {
        const wchar_t* page;
        const wchar_t* plain;
    } cases[] = {
        {L"<b>The left list</b><br>Remove items by   double-clicking\non them.<p><b>The right list</b><br>On the right",
         L"The left list\r\nRemove items by double-clicking on them.\r\n\r\nThe right list\r\nOn the right"},
        {L"<html><head><title>Hidden</title></head><body><h4>With thanks</h4><ul><li>one;</li><li>two.</li></ul>"
         L"<p>Mail: <a href=\"mailto:s@x.example\">s@x.example</a></p></body></html>",
         L"With thanks\r\n\r\n- one;\r\n- two.\r\n\r\nMail: s@x.example"},
        {L"<table><tr><td>Vistrel</td><td>1.0</td></tr><tr><td>Build</td><td>37</td></tr></table>",
         L"Vistrel 1.0\r\nBuild 37"},
        {L"a &amp; b &lt;c&gt; &quot;d&quot;&nbsp;e &#252; &#xfc; &unknown; & f<!-- <p>no</p> -->g",
         L"a & b <c> \"d\" e \u00fc \u00fc &unknown; & fg"},
        {L"", L""},
        {L"text <unfinished", L"text"},
    };
    // The page goes into each failure message, so a failing case can be identified.
    for (const Case& c : cases) EXPECT_STREQ(PlainTextOfPage(c.page).c_str(), c.plain) << Narrow(c.page);
}
