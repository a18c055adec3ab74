// The real Vistrel.exe under Wine: its windows at start, one instance per
// desktop, the watcher and its hooks in other processes, an orderly close
// through the menu, and the docking layout across a restart.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
// Base name of the hook library; it is looked for beside the test, and in the helpers' loaded
// modules.
const wchar_t kHookLibrary[] = L"VistrelHookU.dll";

// Tests that need the hooks skip themselves when this file is absent from the test's folder,
// instead of failing.
bool HookLibraryBuilt() {
    return GetFileAttributesW(testsupport::JoinPath(testsupport::ExeDirectory(), kHookLibrary).c_str()) !=
           INVALID_FILE_ATTRIBUTES;
}

// WindowHelper announces itself with "ready" before it takes commands.
void StartHelper(HelperProcess& helper) {
    // A fatal assertion in this void helper returns only from the helper; the calling test goes on
    // even after a failure here.
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
    ASSERT_EQ(ready, "ready");
}

// Polls for up to ten seconds for a top-level window of class Vistrel-watcher owned by the
// process, hidden ones included, and takes the first one found. Returns null when none appears in
// time.
HWND WaitForWatcher(DWORD processId) {
    HWND watcher = nullptr;
    PumpUntil(
        [&] {
            std::vector<HWND> found = TopLevelWindowsOf(processId, L"Vistrel-watcher");
            watcher = found.empty() ? nullptr : found[0];
            return watcher != nullptr;
        },
        10000);
    return watcher;
}

// Keeps only the last run's part of the shared log file, so lines from earlier runs cannot satisfy
// a search. Returns an empty string when no run has started, and every search in it then fails.
std::string LogTail() {
    std::string log = testsupport::ReadFileBytes(VistrelProcess::LogPath());
    size_t start = log.rfind("Starting Vistrel");
    return start == std::string::npos ? std::string() : log.substr(start);
}

// Closes Vistrel the way a user would, then requires a clean exit within twenty seconds.
void CloseThroughMenu(VistrelProcess& vistrel) {
    ASSERT_TRUE(vistrel.ChooseMenuItem(L"File", L"Exit"));
    // Starts at 1 so that an exit code that is never read cannot pass as 0.
    DWORD exitCode = 1;
    ASSERT_TRUE(vistrel.WaitForExit(20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// Opens the message view of a window through "Messages of window handle...".
bool OpenMessagesByHandle(HWND frame, const std::string& hex) {
    const UINT kOpenByHandleCommand = 1160;
    const int kHandleEditId = 1152;
    // Posted rather than sent, so the test is not held while Vistrel runs the dialog modally.
    PostMessageW(frame, WM_COMMAND, kOpenByHandleCommand, 0);
    HWND dialog = nullptr;
    if (!PumpUntil([&] { return (dialog = FindWindowW(L"#32770", L"Messages of a window")) && IsWindowVisible(dialog); },
                   10000))
        return false;
    std::wstring handle = testsupport::Widen(hex);
    DWORD_PTR ignored = 0;
    // The timeout and SMTO_ABORTIFHUNG keep a stuck Vistrel from holding the test here for more
    // than five seconds.
    SendMessageTimeoutW(GetDlgItem(dialog, kHandleEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(handle.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // Success means the dialog has gone after OK, not merely that OK was posted.
    return PumpUntil([&] { return !IsWindow(dialog); }, 10000);
}

// State shared with MatchTitle through the LPARAM of EnumChildWindows: the text sought and whether
// a title held it.
struct TitleSearch {
    const wchar_t* part;
    bool found;
};

// Reads at most 255 characters of each child's title. Returning FALSE on the first match stops the
// enumeration, so found stays true once it is set.
BOOL CALLBACK MatchTitle(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<TitleSearch*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(child, title, 256);
    // A substring test, so "(VistrelHungTarget)" matches any title that contains it.
    search->found = wcsstr(title, search->part) != nullptr;
    return !search->found;
}

// Whether a window inside the frame (an MDI child, say) has this in its title.
bool HasChildTitled(HWND frame, const wchar_t* part) {
    // EnumChildWindows walks descendants at every depth, so MDI children under the MDI client are
    // reached from the frame.
    TitleSearch search = {part, false};
    EnumChildWindows(frame, MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Turns a rectangle into "left,top,right,bottom", so {0,0,200,100} becomes "0,0,200,100";
// comparing these strings prints both rectangles when an expectation fails.
std::string Text(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}
}  // namespace

// A first run: checks the menu commands, toolbar, status bar and the default docking layout, then
// checks that the log lines of start and close appear in order.
TEST(VistrelRun, StartsWithMenusToolbarStatusBarAndThreeDockingBars) {
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);

    EXPECT_NE(GetMenu(frame), nullptr);
    // The menu is read from the program's resource, not from the live frame, because another
    // process's menu cannot be read here.
    HMENU menu = LoadProgramMenu(VistrelProcess::kMainMenuId);
    struct Item {
        const wchar_t* popup;
        const wchar_t* item;
        UINT command;
    };
    // Each row pairs a popup and item text with the command id the resource must give it; a wrong
    // id is reported by the item's name.
    const Item items[] = {{L"File", L"Exit", 57665},
                          {L"Edit", L"Options...", 1111},
                          {L"View", L"Toolbar", 59392},
                          {L"View", L"Window list", 1145},
                          {L"View", L"Window log", 1146},
                          {L"View", L"Quick window info", 1123},
                          {L"View", L"Always on top", 1102},
                          {L"View", L"Transparent window", 1103},
                          {L"Help", L"About Vistrel...", 57664}};
    for (const Item& item : items)
        EXPECT_EQ(MenuCommand(menu, item.popup, item.item), item.command) << testsupport::Narrow(item.item);
    DestroyMenu(menu);

    HWND toolbar = FindWindowExW(frame, nullptr, TOOLBARCLASSNAMEW, nullptr);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 8);  // five buttons, three separators
    HWND status = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(status, nullptr);
    // The message pane, the captured messages lost (empty while none are) and three lock keys.
    EXPECT_EQ(SendMessageW(status, SB_GETPARTS, 0, 0), 5);
    // LOWORD of the reply is the text length, so 0 means the lost-messages pane is empty.
    EXPECT_EQ(LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, 1, 0)), 0);

    HWND list = vistrel.Bar(L"Window List");
    HWND log = vistrel.Bar(L"Window Log");
    HWND info = vistrel.Bar(L"Quick Info");
    ASSERT_TRUE(list && log && info);
    for (HWND bar : {list, log, info}) EXPECT_TRUE(IsWindowVisible(bar));
    // All three rectangles are taken relative to the frame's client area, so 0 means the client's
    // left edge.
    RECT client, listRect = vistrel.RectInFrame(list), logRect = vistrel.RectInFrame(log),
                 infoRect = vistrel.RectInFrame(info);
    GetClientRect(frame, &client);
    EXPECT_EQ(listRect.left, 0) << "window list on the left";
    EXPECT_EQ(logRect.top, infoRect.top) << "log and quick info on one row";
    EXPECT_EQ(logRect.right, infoRect.left) << "quick info right beside the log";
    EXPECT_EQ(logRect.left, 0);
    EXPECT_EQ(infoRect.right, client.right);
    // The log's top must lie below half the client height; in a 600-pixel client it has to start
    // below 300.
    EXPECT_GT(logRect.top, client.bottom / 2) << "at the bottom";
    EXPECT_LE(listRect.bottom, logRect.top);

    CloseThroughMenu(vistrel);
    std::string log_ = LogTail();
    size_t at = 0;
    // Each line must be found at or after the position where the previous one was found, so lines
    // that are present but out of order are reported.
    for (const char* line : {"Starting Vistrel", "Checking for other instance", "Finished checking for other instance",
                             "Loading settings", "Finished loading settings", "LoadStdProfileSettings",
                             "Creating doc/view templates", "Creating mainframe", "Showing the main window",
                             "Tracking the current instance", "Stopping Vistrel...bye"}) {
        size_t found = log_.find(line, at);
        EXPECT_NE(found, std::string::npos) << "log line missing or out of order: " << line;
        // A missing line leaves the position unchanged, so the lines after it are still checked.
        if (found != std::string::npos) at = found;
    }
}

// A second start must restore the first, minimized instance, end with code 0, and show and save
// nothing itself.
TEST(VistrelRun, SecondStartBringsTheFirstForwardAndEnds) {
    VistrelProcess::ForgetEverything();
    VistrelProcess first;
    HWND frame = first.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    // The instance record is written once the frame is shown.
    testsupport::PumpFor(500);
    // Minimizing first makes the second start's bringing forward visible as the frame leaving the
    // iconic state.
    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(frame) != FALSE; }, 5000));

    VistrelProcess second;
    ASSERT_TRUE(second.Start());
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(20000, &exitCode)) << "the second instance kept running";
    EXPECT_EQ(exitCode, 0u);
    // The second process must never have created a main frame, not even a hidden one.
    EXPECT_TRUE(TopLevelWindowsOf(second.ProcessId(), L"Vistrel-main").empty());
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(frame); }, 5000)) << "the first instance was not restored";
    // The settings file must still be absent, as ForgetEverything left it: the second instance
    // must end without saving.
    EXPECT_EQ(GetFileAttributesW(VistrelProcess::SettingsPath().c_str()), INVALID_FILE_ATTRIBUTES)
        << "the second instance wrote the settings file";
    CloseThroughMenu(first);
}

// Plants a record naming a window that no longer exists and checks that a start still goes through
// and logs why.
TEST(VistrelRun, AnInstanceRecordWhoseWindowHasGoneDoesNotStopAStart) {
    VistrelProcess::ForgetEverything();
    // The record an ending instance leaves while its process winds down.
    HWND gone = testsupport::TestWindow(L"VistrelRunGoneFrame").Get();
    // A four-byte named mapping in the paging file, in the form Vistrel's instance check reads.
    HANDLE record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4,
                                       L"CInstanceChecker_MMF_Vistrel");
    ASSERT_NE(record, nullptr);
    // If the mapping already existed, a real Vistrel holds it, and the planted value would
    // overwrite a live record.
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "another Vistrel is running";
    auto* value = static_cast<INT32*>(MapViewOfFile(record, FILE_MAP_WRITE, 0, 0, 4));
    ASSERT_NE(value, nullptr);
    *value = static_cast<INT32>(reinterpret_cast<INT_PTR>(gone));
    UnmapViewOfFile(value);

    VistrelProcess vistrel;
    // The frame must show within the default wait, even though the record exists.
    EXPECT_NE(vistrel.StartAndWaitForFrame(), nullptr) << "the start gave way to an instance that has gone";
    // The record is held open until Vistrel has started, so the mapping exists throughout its
    // instance check.
    CloseHandle(record);
    if (vistrel.Frame()) CloseThroughMenu(vistrel);
    EXPECT_NE(LogTail().find("The other instance's window has gone; starting anyway"), std::string::npos);
}

// The instance is claimed before anything shows: of two started at the same
// moment, one runs and the other brings it forward and ends.
TEST(VistrelRun, TwoStartedAtTheSameMomentLeaveExactlyOneRunning) {
    // Both processes are created suspended and resumed back to back, so their instance checks run
    // as close together as the test can make them.
    VistrelProcess::ForgetEverything();
    VistrelProcess first, second;
    // Suspended processes run nothing until Resume, so neither can claim the instance before both
    // exist.
    ASSERT_TRUE(first.Start(L"", CREATE_SUSPENDED));
    ASSERT_TRUE(second.Start(L"", CREATE_SUSPENDED));
    first.Resume();
    second.Resume();
    // A process counts as shown once its first Vistrel-main window is visible.
    auto shows = [](VistrelProcess& vistrel) {
        std::vector<HWND> frames = TopLevelWindowsOf(vistrel.ProcessId(), L"Vistrel-main");
        return !frames.empty() && IsWindowVisible(frames[0]);
    };
    // A timeout of 0 makes WaitForExit a poll that does not block.
    auto ended = [](VistrelProcess& vistrel) { return vistrel.WaitForExit(0); };
    // Polls for up to thirty seconds until one process has ended or both show a frame; the second
    // case then fails the check below.
    ASSERT_TRUE(PumpUntil([&] { return ended(first) || ended(second) || (shows(first) && shows(second)); }, 30000))
        << "neither ended";
    // Exactly one may have ended: both ended or neither ended both fail here.
    ASSERT_NE(ended(first), ended(second)) << "both ended, or both run";
    VistrelProcess& running = ended(first) ? second : first;
    VistrelProcess& gone = ended(first) ? first : second;
    DWORD exitCode = 1;
    ASSERT_TRUE(gone.WaitForExit(0, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ASSERT_NE(running.WaitForFrame(), nullptr);
    testsupport::PumpFor(500);
    EXPECT_FALSE(ended(running)) << "the one left running ended as well";
    CloseThroughMenu(running);
}

// Hiding a shown top-level window costs Wine here a fixed wait of its own
// (with no window manager it waits in vain for one to confirm the unmapping);
// Vistrel's frame pays it once when it closes. Measured on a test window.
DWORD SystemCostOfHidingAWindow() {
    // A plain test window shown and painted first, so that hiding it is a real unmapping, as it is
    // for the frame.
    testsupport::TestWindow window(L"VistrelRunHideCost");
    ShowWindow(window.Get(), SW_SHOW);
    UpdateWindow(window.Get());
    // GetTickCount works in steps of several milliseconds, so a cost of 0 is possible on a fast
    // system.
    DWORD start = GetTickCount();
    ShowWindow(window.Get(), SW_HIDE);
    return GetTickCount() - start;
}

// A target hung in its window procedure while Vistrel watches its messages:
// nothing at shutdown waits for it without bound, and Vistrel ends within two
// seconds of WM_CLOSE, beyond the system's own cost of hiding its frame. The
// target's many windows would each cost the broadcasts a time-out, and the
// message view's removal would wait for the hung thread.
TEST(VistrelRun, ClosingWhileAWatchedTargetHangsEndsWithinTwoSeconds) {
    // The watcher's hooks into the target need the hook library; without it this case cannot
    // arise.
    if (!HookLibraryBuilt()) GTEST_SKIP() << "VistrelHookU.dll is not built in this tree";
    VistrelProcess::ForgetEverything();
    HelperProcess helper;
    StartHelper(helper);
    std::vector<std::string> watched;
    // Four windows of the helper, each watched later: the first through the command line, the
    // other three through the dialog.
    for (int i = 0; i < 4; ++i) watched.push_back(helper.Ask("create VistrelHungTarget Watched"));
    HWND target = testsupport::WindowFromHex(watched[0]);
    ASSERT_NE(target, nullptr);
    // Twenty more windows of the same class in the hung thread, each of which a broadcast at
    // shutdown could wait on.
    for (int i = 0; i < 20; ++i) ASSERT_NE(testsupport::WindowFromHex(helper.Ask("create VistrelHungTarget More")), nullptr);

    VistrelProcess vistrel;
    ASSERT_TRUE(vistrel.Start(L"--messages " + testsupport::Widen(watched[0])));
    ASSERT_NE(vistrel.WaitForFrame(), nullptr);
    ASSERT_NE(WaitForWatcher(vistrel.ProcessId()), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return HasChildTitled(vistrel.Frame(), L"(VistrelHungTarget)"); }, 10000))
        << "no message view of the target";
    for (size_t i = 1; i < watched.size(); ++i) ASSERT_TRUE(OpenMessagesByHandle(vistrel.Frame(), watched[i]));
    // Only the line is written, with no reply awaited, because the helper stops answering once it
    // hangs.
    ASSERT_TRUE(helper.WriteLine("hang 30000"));
    // The hang counts as started once a WM_NULL to the target is not answered within 200 ms.
    ASSERT_TRUE(PumpUntil(
        [&] {
            DWORD_PTR ignored = 0;
            return !SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL, 200, &ignored);
        },
        10000))
        << "the target did not hang";

    // Measured just before WM_CLOSE, so the budget below is two seconds plus this system's own
    // hiding cost; with a cost of 900 ms, Vistrel must end within 2900 ms.
    DWORD hideCost = SystemCostOfHidingAWindow();
    DWORD closed = GetTickCount();
    ASSERT_TRUE(PostMessageW(vistrel.Frame(), WM_CLOSE, 0, 0));
    DWORD exitCode = 1;
    // The elapsed time is taken after the wait and printed below, so a failure shows how far over
    // the budget it went.
    bool ended = vistrel.WaitForExit(2000 + hideCost, &exitCode);
    DWORD took = GetTickCount() - closed;
    printf("Vistrel ended %lu ms after WM_CLOSE; hiding a window costs the system %lu ms here\n",
           static_cast<unsigned long>(took), static_cast<unsigned long>(hideCost));
    EXPECT_TRUE(ended) << "Vistrel still runs 2 s (and the cost of hiding its frame) after WM_CLOSE";
    // Waits up to thirty more seconds, the length of the hang, so that the exit code and log are
    // still checked after a slow close.
    if (!ended) {
        EXPECT_TRUE(vistrel.WaitForExit(30000, &exitCode)) << "and did not end at all";
    }
    EXPECT_EQ(exitCode, 0u);
    EXPECT_NE(LogTail().find("Stopped main hooks"), std::string::npos) << LogTail();
    // The helper is still hung and cannot take "quit", so it is ended from outside.
    helper.Kill();
}

// A window created in another process must appear in the window log, and closing must stop the
// hooks, with the helper left answering.
TEST(VistrelRun, HelperWindowReachesTheFrameAndClosingTakesTheHooksAway) {
    if (!HookLibraryBuilt()) GTEST_SKIP() << "VistrelHookU.dll is not built in this tree";
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    // The hooks are installed once the watcher window exists, so only windows created after this
    // point are awaited in the log.
    ASSERT_NE(WaitForWatcher(vistrel.ProcessId()), nullptr) << "no Vistrel-watcher window";

    HelperProcess helper;
    StartHelper(helper);
    // The helper answers with the new window's handle in hex, which WindowFromHex turns back into
    // an HWND.
    HWND window = testsupport::WindowFromHex(helper.Ask("create VistrelRunTestWindow Hooked"));
    ASSERT_NE(window, nullptr);
    // The window log shows the created event (it is shown at a first start).
    HWND logBar = vistrel.Bar(L"Window Log");
    // The log bar's list box is where the window log's lines are read from.
    HWND logList = logBar ? FindWindowExW(logBar, nullptr, L"ListBox", nullptr) : nullptr;
    ASSERT_NE(logList, nullptr);
    wchar_t line[96];
    // The handle is written as eight upper-case hex digits, so 0x1A2B becomes "00001A2B", matching
    // the log's line format.
    swprintf(line, 96, L"Window %08lX, class VistrelRunTestWindow, created.",
             static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    EXPECT_TRUE(PumpUntil([&] { return ListBoxHoldsLine(logList, line); }, 10000))
        << "the new window of the helper did not reach the window log";
    // The helper must have the hook library mapped while Vistrel watches.
    EXPECT_TRUE(ProcessHasModule(helper.ProcessId(), kHookLibrary));

    CloseThroughMenu(vistrel);
    std::string log = LogTail();
    size_t stopping = log.find("Stopping Vistrel...bye");
    // Both searches start at the bye line, so the hook messages must come after it; if the bye
    // line is missing, both fail.
    EXPECT_NE(log.find("Sending message for stopping hooks", stopping), std::string::npos) << log;
    EXPECT_NE(log.find("Stopped main hooks", stopping), std::string::npos) << log;
    // Wine never unmaps a hook library from a process that once ran it, so the
    // hooks' absence shows in a program that starts afterwards.
    HelperProcess later;
    // A helper started only after Vistrel ended; the first helper cannot show whether the hooks
    // are gone, as the note above explains.
    StartHelper(later);
    ASSERT_NE(testsupport::WindowFromHex(later.Ask("create VistrelRunTestWindow Later")), nullptr);
    EXPECT_EQ(later.Ask("ping"), "pong");
    // The later helper has created a window and answered a ping; the hook library must still not
    // be mapped into it.
    EXPECT_FALSE(ProcessHasModule(later.ProcessId(), kHookLibrary)) << "the hooks are still installed";
    EXPECT_EQ(helper.Ask("ping"), "pong");
    std::string settings = testsupport::ReadFileBytes(VistrelProcess::SettingsPath());
    EXPECT_NE(settings.find("<vistrel"), std::string::npos) << settings;
    EXPECT_EQ(helper.Ask("quit"), "bye");
    EXPECT_EQ(later.Ask("quit"), "bye");
}

// A class watch captures a helper window's messages from its creation; after Vistrel closes, the
// helper must keep answering and the window must live on.
TEST(VistrelRun, ClosingWhileAHelperWindowIsWatchedLeavesTheHelperResponsive) {
    if (!HookLibraryBuilt()) GTEST_SKIP() << "VistrelHookU.dll is not built in this tree";
    VistrelProcess::ForgetEverything();
    // A class watch makes the watcher capture the helper's window from its first message.
    ASSERT_TRUE(testsupport::WriteFileBytes(
        VistrelProcess::SettingsPath(),
        "<vistrel><general><windowlist><window_watches>"
        "<window_watch class=\"VistrelWatchedByTest\" messages=\"1\" properties=\"0\" enabled=\"1\"/>"
        "</window_watches></windowlist></general></vistrel>"));
    // The settings file is written before the start, so Vistrel loads the class watch at start.
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(WaitForWatcher(vistrel.ProcessId()), nullptr);

    HelperProcess helper;
    StartHelper(helper);
    std::string hex = helper.Ask("create VistrelWatchedByTest Watched");
    HWND window = testsupport::WindowFromHex(hex);
    ASSERT_NE(window, nullptr);
    // The log mentioning the class shows that the watch took the window.
    EXPECT_TRUE(PumpUntil([&] { return LogTail().find("VistrelWatchedByTest") != std::string::npos; }, 10000))
        << "the class watch did not take the window";
    // Each settext sends messages through the watched window while its messages are being
    // captured, and each must be answered "ok".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(helper.Ask("settext " + hex + " busy " + std::to_string(i)), "ok");

    CloseThroughMenu(vistrel);
    // The ping and settext after the close show that the helper's thread is not left blocked in
    // the hooks.
    EXPECT_EQ(helper.Ask("ping"), "pong");
    EXPECT_EQ(helper.Ask("settext " + hex + " after"), "ok");
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(helper.Ask("quit"), "bye");
}

// Moves two docked bars, resizes one, floats a third, and requires all of it to come back
// unchanged after a restart.
TEST(VistrelRun, DockingBarMovedAndResizedComesBackAfterRestart) {
    VistrelProcess::ForgetEverything();
    // Filled in the first run and compared in the second; floating holds the mini frame's screen
    // rectangle.
    RECT before[2], floating = {};
    const wchar_t* titles[2] = {L"Window List", L"Window Log"};
    {
        VistrelProcess vistrel;
        HWND frame = vistrel.StartAndWaitForFrame();
        ASSERT_NE(frame, nullptr);
        HWND log = vistrel.Bar(L"Window Log");
        HWND list = vistrel.Bar(L"Window List");
        ASSERT_TRUE(log && list);

        // Drag the log bar's top edge 60 pixels up.
        auto height = [&] {
            RECT rect = vistrel.RectInFrame(log);
            return rect.bottom - rect.top;
        };
        LONG heightBefore = height();
        // A press two pixels from the top of the log bar, its top edge.
        PostMessageW(log, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 2));
        // The release is 60 pixels higher: 2 - 60 = -58, passed as the WORD 65478, which reads
        // back as -58 in the signed y of the lParam.
        PostMessageW(log, WM_LBUTTONUP, 0, MAKELPARAM(50, static_cast<WORD>(2 - 60)));
        ASSERT_TRUE(PumpUntil([&] { return height() == heightBefore + 60; }, 5000))
            << heightBefore << " -> " << Text(vistrel.RectInFrame(log));

        // Drag the window list by its caption to the right side of the frame.
        RECT client;
        GetClientRect(frame, &client);
        // A drop point ten pixels inside the right edge, a third of the way down the client area.
        POINT drop = {client.right - 10, (client.bottom - client.top) / 3};
        // Turned into the list bar's own coordinates, since mouse messages posted to it carry its
        // client coordinates.
        MapWindowPoints(frame, list, &drop, 1);
        PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 9));
        PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
        // Docking on the right is shown by the bar's right edge reaching the client's right edge.
        ASSERT_TRUE(PumpUntil([&] { return vistrel.RectInFrame(list).right == client.right; }, 5000))
            << Text(vistrel.RectInFrame(list));

        // A double click on the quick info bar's caption floats it in a mini frame.
        HWND info = vistrel.Bar(L"Quick Info");
        // (30, 9) is taken as a point on the caption, as in the drag of the window list.
        PostMessageW(info, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 9));
        ASSERT_TRUE(PumpUntil([&] { return !TopLevelWindowsOf(vistrel.ProcessId(), L"Vistrel-minidock").empty(); }, 5000));
        HWND holder = TopLevelWindowsOf(vistrel.ProcessId(), L"Vistrel-minidock")[0];
        EXPECT_TRUE(PumpUntil([&] { return GetParent(info) == holder; }, 5000));
        // With quick info floated, the log must widen to the client's right edge.
        EXPECT_TRUE(PumpUntil([&] { return vistrel.RectInFrame(log).right == client.right; }, 5000))
            << "the log did not take the row alone";
        GetWindowRect(holder, &floating);

        // Recorded only after every change has settled, just before the close saves the layout.
        for (int i = 0; i < 2; ++i) before[i] = vistrel.RectInFrame(vistrel.Bar(titles[i]));
        CloseThroughMenu(vistrel);
    }
    // The first process is destroyed when its block ends, before this one starts.
    VistrelProcess again;
    ASSERT_NE(again.StartAndWaitForFrame(), nullptr);
    for (int i = 0; i < 2; ++i) {
        HWND bar = again.Bar(titles[i]);
        ASSERT_NE(bar, nullptr) << testsupport::Narrow(titles[i]);
        EXPECT_EQ(Text(again.RectInFrame(bar)), Text(before[i])) << testsupport::Narrow(titles[i]);
    }
    std::vector<HWND> holders = TopLevelWindowsOf(again.ProcessId(), L"Vistrel-minidock");
    ASSERT_EQ(holders.size(), 1u) << "the quick info bar did not float again";
    RECT floatingAgain;
    GetWindowRect(holders[0], &floatingAgain);
    EXPECT_EQ(Text(floatingAgain), Text(floating));
    CloseThroughMenu(again);
}

// The two menu commands and Ctrl + wheel must change the frame's style and opacity, and the values
// must be saved and, for always on top, restored.
TEST(VistrelRun, AlwaysOnTopTransparencyAndTheWheelFollowTheirCommandsAndAreSaved) {
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    auto exStyle = [&] { return GetWindowLongW(frame, GWL_EXSTYLE); };
    // A first run starts without always on top.
    EXPECT_FALSE(exStyle() & WS_EX_TOPMOST);

    ASSERT_TRUE(vistrel.ChooseMenuItem(L"View", L"Always on top"));
    EXPECT_TRUE(PumpUntil([&] { return (exStyle() & WS_EX_TOPMOST) != 0; }, 5000));
    ASSERT_TRUE(vistrel.ChooseMenuItem(L"View", L"Transparent window"));
    EXPECT_TRUE(PumpUntil([&] { return (exStyle() & WS_EX_LAYERED) != 0; }, 5000));
    // Ctrl + wheel towards the user, twice: 200 - 30 - 30.
    for (int turn = 0; turn < 2; ++turn)
        SendMessageW(frame, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // Choosing the item again turns transparency off, which must remove the layered style.
    ASSERT_TRUE(vistrel.ChooseMenuItem(L"View", L"Transparent window"));
    EXPECT_TRUE(PumpUntil([&] { return (exStyle() & WS_EX_LAYERED) == 0; }, 5000)) << "still layered after off";

    CloseThroughMenu(vistrel);
    std::string settings = testsupport::ReadFileBytes(VistrelProcess::SettingsPath());
    // Always on top stays on when the frame closes, so it is saved as 1.
    EXPECT_NE(settings.find("alwaysontop=\"1\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("usetransparency=\"0\""), std::string::npos) << settings;
    // The opacity changed by the wheel is kept after transparency is switched off: 140.
    EXPECT_NE(settings.find("transparentvalue=\"140\""), std::string::npos) << settings;

    VistrelProcess again;
    HWND frameAgain = again.StartAndWaitForFrame();
    ASSERT_NE(frameAgain, nullptr);
    EXPECT_TRUE(GetWindowLongW(frameAgain, GWL_EXSTYLE) & WS_EX_TOPMOST) << "always on top did not come back";
    CloseThroughMenu(again);
}

namespace {
// Control id of the look-up address field on the sheet's first page.
const int kLookupAddressField = 1171;
// The value the field must hold on a first run and after it is emptied.
const char kDefaultLookupAddress[] = "https://learn.microsoft.com/en-us/search/?terms=%s";

// Opens "Options..." and returns the sheet once it is shown.
HWND OpenOptionsSheet(VistrelProcess& vistrel) {
    // Returns null when the menu item cannot be chosen, without waiting.
    if (!vistrel.ChooseMenuItem(L"Edit", L"Options...")) return nullptr;
    HWND sheet = nullptr;
    PumpUntil(
        [&] {
            // Every dialog of the process is checked; if more than one visible dialog has this
            // title, the last one enumerated is taken.
            for (HWND dialog : TopLevelWindowsOf(vistrel.ProcessId(), L"#32770")) {
                wchar_t title[64] = {};
                GetWindowTextW(dialog, title, 64);
                // Only a visible sheet counts, so one that is still being created is not returned.
                if (lstrcmpW(title, L"Vistrel Options") == 0 && IsWindowVisible(dialog)) sheet = dialog;
            }
            return sheet != nullptr;
        },
        10000);
    return sheet;
}

// The look-up address field of the sheet's first page ("Messages").
HWND LookupAddressField(HWND sheet) {
    // The first #32770 child is taken as the page shown first.
    HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr);
    return page ? GetDlgItem(page, kLookupAddressField) : nullptr;
}

// Posts the button's command and waits up to five seconds for the sheet to be destroyed.
bool CloseSheet(HWND sheet, int button) {
    PostMessageW(sheet, WM_COMMAND, button, 0);
    return PumpUntil([&] { return !IsWindow(sheet); }, 5000);
}
}  // namespace

// The look-up address goes from the sheet into the settings file and comes
// back after a restart; an emptied field brings back the default.
TEST(VistrelRun, OptionsSheetKeepsTheLookupAddressThroughARestart) {
    // The look-up address must be kept on OK, dropped on Cancel, written with XML escapes,
    // restored at the next start, and reset to the default when it is blank.
    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    ASSERT_NE(vistrel.StartAndWaitForFrame(), nullptr);
    HWND sheet = OpenOptionsSheet(vistrel);
    ASSERT_NE(sheet, nullptr);
    HWND field = LookupAddressField(sheet);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(testsupport::FullTextOf(field), testsupport::Widen(kDefaultLookupAddress));
    // Cancel keeps nothing of what was typed.
    SetWindowTextW(field, L"cancelled.example");
    // Cancel must leave the value it had before, which the reopened sheet shows.
    ASSERT_TRUE(CloseSheet(sheet, IDCANCEL));
    sheet = OpenOptionsSheet(vistrel);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(testsupport::FullTextOf(LookupAddressField(sheet)), testsupport::Widen(kDefaultLookupAddress));
    // An ampersand and quotes make the text need escaping in the settings file.
    SetWindowTextW(LookupAddressField(sheet), L"http://lookup.corvane.example/?m=%s&x=\"1\"");
    ASSERT_TRUE(CloseSheet(sheet, IDOK));
    CloseThroughMenu(vistrel);
    std::string file = testsupport::ReadFileBytes(VistrelProcess::SettingsPath());
    // & is saved as &amp; and each " as &quot;; the restart below must give back the unescaped
    // text.
    EXPECT_NE(file.find("lookupaddress=\"http://lookup.corvane.example/?m=%s&amp;x=&quot;1&quot;\""), std::string::npos)
        << file;

    VistrelProcess again;
    ASSERT_NE(again.StartAndWaitForFrame(), nullptr);
    sheet = OpenOptionsSheet(again);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(testsupport::FullTextOf(LookupAddressField(sheet)), L"http://lookup.corvane.example/?m=%s&x=\"1\"");
    // Two spaces count as empty: the reopened sheet must show the default again.
    SetWindowTextW(LookupAddressField(sheet), L"  ");
    ASSERT_TRUE(CloseSheet(sheet, IDOK));
    sheet = OpenOptionsSheet(again);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(testsupport::FullTextOf(LookupAddressField(sheet)), testsupport::Widen(kDefaultLookupAddress));
    ASSERT_TRUE(CloseSheet(sheet, IDCANCEL));
    CloseThroughMenu(again);
}

namespace {
// The screen rectangle in which the window answers this hit-test code, found
// by probing along its caption row and then down the middle of what was found.
RECT HitTestArea(HWND window, LRESULT code) {
    // All probing is in screen coordinates, as WM_NCHITTEST expects them.
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    auto hits = [&](int x, int y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<short>(x), static_cast<short>(y))) == code;
    };
    // The vertical middle of the caption row, under the sizing frame: top + frame + half the
    // caption height.
    int row = bounds.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // Starts inverted (left at the right edge, right at the left edge), so the first hit sets both
    // edges.
    RECT area = {bounds.right, 0, bounds.left, 0};
    for (int x = bounds.left; x < bounds.right; ++x) {
        if (!hits(x, row)) continue;
        area.left = std::min<LONG>(area.left, x);
        area.right = std::max<LONG>(area.right, x + 1);
    }
    // No pixel of the row answers with the code: the empty rectangle tells the caller there is no
    // such area.
    if (area.left >= area.right) return RECT{};
    // Only the middle column is followed up and down, so the height found is that column's.
    int column = (area.left + area.right) / 2;
    area.top = row;
    area.bottom = row + 1;
    while (area.top > bounds.top && hits(column, area.top - 1)) --area.top;
    while (area.bottom < bounds.bottom && hits(column, area.bottom)) ++area.bottom;
    return area;
}

// Glyphs are drawn in black or grey; the caption around the button is coloured.
bool IsInk(COLORREF colour) { return std::max({GetRValue(colour), GetGValue(colour), GetBValue(colour)}) < 100; }

// Share of dark pixels whose mirror image across the middle of all dark pixels
// is dark too: 1 for a cross, far less for a letter.
double MirroredInkShare(const testsupport::PixelImage& image, bool acrossVertical) {
    // Starts inverted so that the first dark pixel sets all four edges; right and bottom are
    // inclusive.
    RECT ink = {image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsInk(image.At(x, y))) ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                                              std::max<LONG>(ink.right, x), std::max<LONG>(ink.bottom, y)};
    // Only dark pixels are counted, and each is checked for a dark twin inside the dark pixels'
    // bounding box.
    int count = 0, mirrored = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            if (!IsInk(image.At(x, y))) continue;
            ++count;
            // Mirroring across the middle of the box: with left 3 and right 9, x = 4 maps to 3 + 9
            // - 4 = 8. The mirror always falls inside the box, so At stays in range.
            int mx = acrossVertical ? ink.left + ink.right - x : x, my = acrossVertical ? y : ink.top + ink.bottom - y;
            if (IsInk(image.At(mx, my))) ++mirrored;
        }
    // With no dark pixels the box stays inverted, the loops do not run, and the share is 0.
    return count == 0 ? 0.0 : double(mirrored) / count;
}

// Collects each face name reported; returning 1 continues the enumeration.
int CALLBACK NoteFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(font->lfFaceName);
    return 1;
}

// True when the screen's device context knows at least one font of this family, in any character
// set.
bool FontFamilyInstalled(const wchar_t* face) {
    std::vector<std::wstring> found;
    LOGFONTW wanted = {};
    // DEFAULT_CHARSET asks for fonts of every character set, so a symbol font is reported too.
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFontFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return !found.empty();
}
}  // namespace

// Caption buttons are drawn with the Marlett symbol font; where it is missing
// the system draws its letters instead ("r" for close). The close button's
// glyph must be the symmetric cross.
TEST(VistrelRun, ChildWindowCaptionButtonsAreDrawnAsButtonsNotLetters) {
    // EXPECT rather than ASSERT, so the drawing is still checked and its screenshot saved when
    // Marlett is missing.
    EXPECT_TRUE(FontFamilyInstalled(L"Marlett")) << "Marlett is not installed";

    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    ASSERT_NE(frame, nullptr);
    // The MDI client holds the child windows; the welcome page is awaited as its first child.
    HWND client = FindWindowExW(frame, nullptr, L"MDIClient", nullptr);
    ASSERT_NE(client, nullptr);
    HWND child = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (child = GetWindow(client, GW_CHILD)) != nullptr; }, 10000))
        << "no welcome page at start";
    // Restoring the child gives it its own caption; a maximized MDI child has none.
    SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    // A fixed 420 by 260 size keeps the caption, and so the close button's size, the same on each
    // run.
    SetWindowPos(child, HWND_TOP, 20, 20, 420, 260, SWP_SHOWWINDOW);
    RECT close = {};
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Repaints the frame on each poll, so the hit test and the capture below see a drawn
            // caption.
            RedrawWindow(child, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            close = HitTestArea(child, HTCLOSE);
            // At least 7 by 7 pixels: smaller finds are not taken as the button.
            return close.right - close.left > 6 && close.bottom - close.top > 6;
        },
        10000))
        << "no close button in the child's caption";

    // Captures the close button's screen rectangle as a pixel image, saved for inspection.
    testsupport::PixelImage button = testsupport::CaptureScreen(close);
    testsupport::SaveScreenshot(button, L"child_close_button.bmp");
    int ink = 0;
    for (COLORREF pixel : button.pixels) ink += IsInk(pixel);
    EXPECT_GT(ink, 8) << "nothing drawn on the close button";
    // At least 80% of the dark pixels must have dark mirror images in both directions; a cross
    // reaches this, and a letter such as "r" falls far short.
    EXPECT_GE(MirroredInkShare(button, true), 0.8) << "the close glyph is not mirrored left to right";
    EXPECT_GE(MirroredInkShare(button, false), 0.8) << "the close glyph is not mirrored top to bottom";
    CloseThroughMenu(vistrel);
}
