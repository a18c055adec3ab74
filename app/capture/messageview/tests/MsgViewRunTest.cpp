// The real Vistrel.exe watching a window of a separate helper process through
// the hooks: decoded rows, expansion, pause, close, load, and what the rows
// look like on the screen.
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "MessageRecord.h"
#include "PacketSend.h"
#include "RemoteMessageView.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::FullTextOf;
using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
const UINT kMessagesMenuId = 1009;
const wchar_t kTargetClass[] = L"MsgViewTarget";
const UINT kExitCommand = 57665;

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const char kDroppedPacketLine[] = "Unable to find message map entry";

// A packet as the hook library sends it, straight to Vistrel's watcher window.
bool SendPacketToWatcher(HWND window, const wchar_t* name) {
    HWND watcher = FindWindowW(L"Vistrel-watcher", nullptr);
    PacketFields fields;
    fields.window = window;
    fields.known = true;
    GetSystemTime(&fields.time);
    return watcher && SendCapturedPacket(watcher, fields, name, {});
}

std::string LogSinceStart() {
    std::string log = testsupport::ReadFileBytes(VistrelProcess::LogPath());
    size_t start = log.rfind("Starting Vistrel");
    return start == std::string::npos ? std::string() : log.substr(start);
}

// A helper window, Vistrel started on it with "--messages", and its message view.
class MessageWindowSession {
public:
    // Vistrel leaves through its menu, as a user closes it: its hooks go with it.
    ~MessageWindowSession() {
        if (frame && IsWindow(frame)) {
            PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
            EXPECT_TRUE(vistrel.WaitForExit(20000));
        }
        if (helper_.Running()) helper_.Ask("quit");
    }

    void Start(const std::function<void(Settings&)>& settingsSetUp = nullptr) {
        VistrelProcess::ForgetEverything();
        Settings settings;
        settings.warnBeforeClearingMessages = false;
        if (settingsSetUp) settingsSetUp(settings);
        ASSERT_TRUE(settings.Save(VistrelProcess::SettingsPath().c_str()));
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        target = testsupport::WindowFromHex(helper_.Ask("create MsgViewTarget Target"));
        ASSERT_NE(target, nullptr);
        Ask("move " + Hex(target) + " 900 700 300 200");  // out of the way of Vistrel's window
        frame = vistrel.Start(L"--messages " + testsupport::Widen(Hex(target))) ? vistrel.WaitForFrame() : nullptr;
        ASSERT_NE(frame, nullptr);
        view = WaitForView();
        ASSERT_NE(view, nullptr);
        list = GetDlgItem(view, 1);
        ASSERT_TRUE(WaitUntilCaptured());
    }

    // The watch starts when the helper's thread takes Vistrel's add message,
    // which may come after commands already queued: probe with WM_NULL until
    // a row shows.
    bool WaitUntilCaptured() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            Ask("send " + Hex(target) + " 0 0 0");
            if (PumpUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) > 0; }, 100)) return true;
        }
        return false;
    }

    HWND WaitForView() { return RemoteMessageView(frame, target, 10000).View(); }

    std::string Ask(const std::string& command, DWORD timeoutMs = 5000) {
        std::string answer = helper_.Ask(command, timeoutMs);
        EXPECT_FALSE(answer.empty()) << command;
        return answer;
    }
    std::string Hex(HWND window) { return testsupport::HexOf(window); }

    bool ViewShows(const std::vector<std::wstring>& parts, DWORD timeoutMs = 10000) {
        return PumpUntil(
            [&] {
                std::wstring text = FullTextOf(view);
                for (const std::wstring& part : parts)
                    if (text.find(part) == std::wstring::npos) return false;
                return true;
            },
            timeoutMs);
    }

    // A command of the message window's menu, as the user would choose it.
    void Choose(const wchar_t* popup, const wchar_t* item) {
        HMENU menu = LoadProgramMenu(kMessagesMenuId);
        UINT id = MenuCommand(menu, popup, item);
        DestroyMenu(menu);
        ASSERT_NE(id, 0u) << testsupport::Narrow(item);
        DWORD_PTR ignored;
        EXPECT_TRUE(SendMessageTimeoutW(frame, WM_COMMAND, id, 0, SMTO_ABORTIFHUNG, 10000, &ignored));
    }

    // Returns once Vistrel has handed every packet sent to it so far to the
    // message document. The watcher's thread takes sent messages in order (a
    // hook whose timed send gave up still has its packet delivered), and the
    // user-interface thread takes posted ones in order: a selection posted to
    // the list after the arrival notices shows when they have been handled
    // (with auto-scroll off, so that no new row takes the selection).
    void WaitUntilArrivalsHandled() {
        DWORD_PTR ignored;
        EXPECT_TRUE(SendMessageTimeoutW(FindWindowW(L"Vistrel-watcher", nullptr), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                        10000, &ignored));
        int row = SendMessageW(list, LB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
        PostMessageW(list, LB_SETCURSEL, row, 0);
        EXPECT_TRUE(PumpUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == row; }, 10000));
    }

    // A click on the expand box of a row, scrolled into view first (the list
    // may not scroll it all the way to the top).
    void ClickExpandBox(int row) {
        SendMessageW(list, LB_SETTOPINDEX, row, 0);
        int y = 4;
        for (int above = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); above < row; ++above)
            y += static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, above, 0));
        DWORD_PTR ignored;
        SendMessageTimeoutW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, y), SMTO_ABORTIFHUNG, 5000, &ignored);
        SendMessageTimeoutW(list, WM_LBUTTONUP, 0, MAKELPARAM(8, y), SMTO_ABORTIFHUNG, 5000, &ignored);
    }

    std::vector<std::wstring> Rows() { return RemoteMessageView(view).Rows(); }

    int RowOf(const std::wstring& start) {
        std::vector<std::wstring> rows = Rows();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].compare(0, start.size(), start) == 0 &&
                (rows[row].size() == start.size() || rows[row][start.size()] == L'\r'))
                return static_cast<int>(row);
        return -1;
    }

    std::wstring RowTextAt(int row) {
        std::vector<std::wstring> rows = Rows();
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : L"";
    }

    VistrelProcess vistrel;
    HWND target = nullptr;
    HWND frame = nullptr;
    HWND view = nullptr;
    HWND list = nullptr;

private:
    HelperProcess helper_;
};

// Committed private memory of another process, region by region.
std::string DescribeDialogs(DWORD processId) {
    std::string text;
    for (HWND w : TopLevelWindowsOf(processId, L"#32770")) {
        wchar_t title[256] = {};
        GetWindowTextW(w, title, 256);
        text += "[" + testsupport::Narrow(title) + (IsWindowVisible(w) ? " visible] " : " hidden] ");
    }
    return text.empty() ? "no dialog" : text;
}

SIZE_T PrivateBytes(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const BYTE* at = nullptr; process && VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    if (process) CloseHandle(process);
    return total;
}

int CountColour(const testsupport::PixelImage& image, COLORREF colour) {
    int count = 0;
    for (COLORREF pixel : image.pixels) count += pixel == colour;
    return count;
}

}  // namespace

TEST(msgviewRun, HelperWindowRowsExpandPauseAndClosingStopsCapture) {
    MessageWindowSession s;
    s.Start();
    wchar_t title[128] = {};
    GetWindowTextW(GetParent(s.view), title, 128);
    wchar_t expected[128];
    swprintf(expected, 128, L"Messages %08lX: (%ls)", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(s.target)),
             kTargetClass);
    EXPECT_STREQ(title, expected);

    HWND button = testsupport::WindowFromHex(s.Ask("child " + s.Hex(s.target) + " Button Press"));
    s.Ask("send " + s.Hex(s.target) + " 5 0 320064");  // WM_SIZE 100 x 50
    s.Ask("settext " + s.Hex(s.target) + " Hello");
    s.Ask("send " + s.Hex(button) + " F5 0 0");  // BM_CLICK: the parent hears WM_COMMAND
    ASSERT_TRUE(s.ViewShows({L"(S) WM_SIZE", L"(S) WM_SETTEXT", L"(S) WM_COMMAND"}))
        << testsupport::Narrow(FullTextOf(s.view));

    struct Expansion {
        const wchar_t* row;
        std::wstring line;
    } expansions[] = {
        {L"(S) WM_SIZE", L"\tWidth: 100\r\n\tHeight: 50"},
        {L"(S) WM_SETTEXT", L"\tText: Hello"},
        {L"(S) WM_COMMAND", L"\tCode: BN_CLICKED"},
    };
    s.Choose(L"Message", L"Automatically scroll");  // off: the rows stay where the clicks go
    for (const Expansion& expansion : expansions) {
        int row = s.RowOf(expansion.row);
        ASSERT_GE(row, 0) << testsupport::Narrow(expansion.row);
        EXPECT_EQ(s.RowTextAt(row), expansion.row);  // collapsed: the name only
        s.ClickExpandBox(row);
        EXPECT_NE(s.RowTextAt(row).find(expansion.line), std::wstring::npos)
            << testsupport::Narrow(s.RowTextAt(row)) << " / row " << row << " of " << s.Rows().size();
    }

    // New WM_SETTEXT rows come expanded, so their texts can be told apart.
    SendMessageW(s.list, LB_SETCURSEL, s.RowOf(L"(S) WM_SETTEXT"), 0);
    s.Choose(L"Message", L"Toggle auto-expand");
    s.Choose(L"Message", L"Pause");
    s.Ask("settext " + s.Hex(s.target) + " During-pause");
    s.WaitUntilArrivalsHandled();  // the paused view has passed these rows by
    s.Choose(L"Message", L"Pause");
    s.Ask("settext " + s.Hex(s.target) + " After-pause");
    // One thread's packets arrive in order: once the later row shows, the earlier one was skipped.
    ASSERT_TRUE(s.ViewShows({L"Text: After-pause"}));
    EXPECT_EQ(FullTextOf(s.view).find(L"During-pause"), std::wstring::npos);
    s.Choose(L"Message", L"Show all messages");  // a rebuild brings the paused rows back
    ASSERT_TRUE(s.ViewShows({L"Text: During-pause", L"Text: After-pause"}));
    std::wstring rebuilt = FullTextOf(s.view);
    size_t during = rebuilt.find(L"Text: During-pause");
    ASSERT_NE(during, std::wstring::npos);
    EXPECT_LT(during, rebuilt.find(L"Text: After-pause"));

    s.Choose(L"File", L"Close");
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(s.view); }, 10000));
    // A packet for the closed window is dropped with a log line, at most one
    // a second, which says how many were dropped since the line before. One
    // sent here once a line is due shows the count moves; after the helper's
    // messages below, the next such packet's line must stand for itself alone.
    auto dropLineAfter = [&](size_t dropsBefore) {
        std::string line;
        PumpUntil(
            [&] {
                std::string log = LogSinceStart();
                if (CountOf(log, kDroppedPacketLine) <= dropsBefore) return false;
                size_t at = log.rfind(kDroppedPacketLine);
                line = log.substr(at, log.find('\n', at) - at);
                return true;
            },
            5000);
        return line;
    };
    testsupport::PumpFor(1100);
    size_t dropsBefore = CountOf(LogSinceStart(), kDroppedPacketLine);
    ASSERT_TRUE(SendPacketToWatcher(s.target, L"WM_NULL"));
    ASSERT_FALSE(dropLineAfter(dropsBefore).empty());
    s.Ask("settext " + s.Hex(s.target) + " After-close");
    s.Ask("send " + s.Hex(s.target) + " 5 0 320064");
    testsupport::PumpFor(1100);
    dropsBefore = CountOf(LogSinceStart(), kDroppedPacketLine);
    ASSERT_TRUE(SendPacketToWatcher(s.target, L"WM_NULL"));
    EXPECT_EQ(std::string(kDroppedPacketLine) + " for window in thread\r", dropLineAfter(dropsBefore))
        << "the helper's window still sends packets after its message window closed";

    // Reopened through the handle dialog: a fresh, empty list that captures again.
    ASSERT_TRUE(OpenMessagesByHandle(s.frame, s.target)) << DescribeDialogs(s.vistrel.ProcessId());
    s.view = s.WaitForView();
    ASSERT_NE(s.view, nullptr);
    s.list = GetDlgItem(s.view, 1);
    EXPECT_EQ(FullTextOf(s.view), L"");
    ASSERT_TRUE(s.WaitUntilCaptured());
    s.Ask("send " + s.Hex(s.target) + " 5 0 320064");
    ASSERT_TRUE(s.ViewShows({L"(S) WM_SIZE"}));
    std::wstring reopened = FullTextOf(s.view);
    EXPECT_EQ(reopened.find(L"WM_SETTEXT"), std::wstring::npos) << testsupport::Narrow(reopened);
}

// Capture through the hooks runs at about a thousand messages a second here,
// so ten thousand messages (and their return values) keep the test short.
TEST(msgviewRun, TenThousandMessagesArriveOnceAndInOrderWhileTheViewAnswers) {
    const char* count = std::getenv("MSGVIEW_LOAD_COUNT");  // fewer while investigating
    const unsigned kMessages = count ? static_cast<unsigned>(std::atoi(count)) : 10000;
    MessageWindowSession s;
    s.Start();
    SIZE_T before = PrivateBytes(s.vistrel.ProcessId());

    std::atomic<bool> sent{false};
    std::string answer;
    std::thread storm([&] {
        answer = s.Ask("sendrange " + s.Hex(s.target) + " 401 " + std::to_string(kMessages), 600000);
        sent = true;
    });
    // The user interface thread keeps answering while the rows pour in.
    DWORD slowest = 0;
    int unanswered = 0;
    const LRESULT probeRows = SendMessageW(s.list, LB_GETCOUNT, 0, 0);
    auto rowsShown = [&] { return SendMessageW(s.list, LB_GETCOUNT, 0, 0) >= probeRows + LRESULT(2 * kMessages); };
    while (!sent || !rowsShown()) {
        DWORD started = GetTickCount();
        DWORD_PTR ignored;
        if (!SendMessageTimeoutW(s.frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored)) ++unanswered;
        slowest = std::max(slowest, GetTickCount() - started);
        testsupport::PumpFor(50);
        if (sent && !PumpUntil(rowsShown, 30000)) break;
    }
    storm.join();
    ASSERT_EQ(answer, "ok");
    EXPECT_EQ(unanswered, 0);
    ASSERT_TRUE(rowsShown()) << SendMessageW(s.list, LB_GETCOUNT, 0, 0) << " rows";
    SIZE_T after = PrivateBytes(s.vistrel.ProcessId());

    // Every message once, in the order sent (WM_USER + 1, + 2, ...), each
    // followed by its return value. Twenty thousand rows are more text than
    // one WM_GETTEXT answer carries here, so each row's record is read from
    // Vistrel's memory: the row's item data points at it.
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, s.vistrel.ProcessId());
    ASSERT_NE(process, nullptr);
    unsigned expected = 0, returns = 0;
    bool awaitingReturn = false;
    for (LRESULT row = 0, rows = SendMessageW(s.list, LB_GETCOUNT, 0, 0); row < rows; ++row) {
        auto address = reinterpret_cast<const void*>(SendMessageW(s.list, LB_GETITEMDATA, row, 0));
        alignas(MessageRecord) unsigned char bytes[sizeof(MessageRecord)];
        SIZE_T read = 0;
        ASSERT_TRUE(ReadProcessMemory(process, address, bytes, sizeof bytes, &read)) << "row " << row;
        const auto& record = *reinterpret_cast<const MessageRecord*>(bytes);  // plain fields only
        if (record.message <= WM_USER || record.message > WM_USER + kMessages) continue;  // probes and the rest
        UINT number = record.message - WM_USER;
        if (!record.isReturn) {
            ASSERT_FALSE(awaitingReturn) << "message " << expected << " has no return row before the next message";
            ASSERT_EQ(number, expected + 1) << "row " << row;
            ++expected;
            awaitingReturn = true;
        } else {
            ASSERT_TRUE(awaitingReturn) << "row " << row;
            ASSERT_EQ(number, expected) << "row " << row;
            awaitingReturn = false;
            ++returns;
        }
    }
    CloseHandle(process);
    EXPECT_EQ(expected, kMessages);
    EXPECT_EQ(returns, kMessages);
    double perRecord = double(after > before ? after - before : 0) / (2.0 * kMessages);
    std::printf("msgview load: %u messages, %u rows; slowest answer of the user interface %lu ms; "
                "%.0f private bytes per record\n",
                kMessages, 2 * kMessages, static_cast<unsigned long>(slowest), perRecord);
    RecordProperty("BytesPerRecord", static_cast<int>(perRecord));
}

TEST(msgviewRun, ScreenshotShowsRowIconsExpandedLinesAndHighlight) {
    const COLORREF kMessageIcon = RGB(40, 80, 220), kReturnIcon = RGB(0, 150, 60), kLookupIcon = RGB(230, 140, 0);
    MessageWindowSession s;
    s.Start([](Settings& settings) { settings.autoExpandMessages = true; });
    ShowWindow(s.frame, SW_SHOWNORMAL);
    s.Ask("send " + s.Hex(s.target) + " 5 0 320064");
    s.Ask("settext " + s.Hex(s.target) + " Pictures");
    ASSERT_TRUE(s.ViewShows({L"Text: Pictures"}));
    // Rows still arriving must not move the selection before the highlight takes it.
    s.Choose(L"Message", L"Automatically scroll");
    // Highlight every WM_SIZE row, then leave no row selected so only the highlight shows red.
    SendMessageW(s.list, LB_SETCURSEL, s.RowOf(L"(S) WM_SIZE"), 0);
    s.Choose(L"Message", L"Toggle highlight");
    SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(s.list, LB_SETTOPINDEX, 0, 0);
    RedrawWindow(s.list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    DWORD_PTR ignored;
    SendMessageTimeoutW(s.list, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    testsupport::PumpFor(300);

    testsupport::PixelImage shot = testsupport::CaptureClient(s.list);
    testsupport::SaveScreenshot(testsupport::CaptureClient(s.view), L"msgview.bmp");  // toolbar and list

    Settings defaults;
    struct Probe {
        const char* what;
        COLORREF colour;
        int atLeast;
    } probes[] = {
        {"message icons", kMessageIcon, 40},
        {"return value icons", kReturnIcon, 40},
        {"web lookup icons", kLookupIcon, 40},
        {"highlighted WM_SIZE rows", defaults.messageHighlightColour, 400},
    };
    for (const Probe& probe : probes) {
        int count = CountColour(shot, probe.colour);
        EXPECT_GE(count, probe.atLeast) << probe.what;
        std::printf("%s: %d pixels\n", probe.what, count);
    }
    // The icons sit at fixed places of each row: the first row is a message, drawn after the expand box.
    int lineHeight = static_cast<int>(SendMessageW(s.list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(lineHeight, 0);
    int messageInFirstRow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 24; x < 40; ++x) messageInFirstRow += shot.At(x, y) == kMessageIcon;
    EXPECT_GT(messageInFirstRow, 20);
}
