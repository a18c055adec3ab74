// The message view's rules on their own (filter, lookup address, handle text,
// group popup) and the document and view fed through the real watcher window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include "CommandIds.h"
#include "LookupAddress.h"
#include "MessageGroupMenu.h"
#include "MessageRowText.h"
#include "MessageViewFilter.h"
#include "MessageViewHarness.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Watcher.h"
#include "MessagesOption.h"
#include "WindowHandleText.h"
#include "resource.h"

namespace {
struct RecordSpec {
    UINT message;
    UINT family;
    UINT groups;
    bool isReturn;
};

RecordSpec MakeRecord(UINT message, UINT family, UINT groups, bool isReturn) {
    return {message, family, groups, isReturn};
}

void Fill(MessageRecord& record, const RecordSpec& row) {
    record.message = row.message;
    record.family = row.family;
    record.groupMask = row.groups;
    record.isReturn = row.isReturn;
}

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// The view as a user of the options dialog left it: defaults, warnings off.
void PlainSettings() {
    Settings& settings = Settings::Instance();
    settings.ResetToDefaults();
    // Turned off so ID_CLEAR_MESSAGES clears at once and no modal box blocks the test thread; the
    // clear-warning test switches it back on.
    settings.warnBeforeClearingMessages = false;
}

// For helper threads that answer this process's modal boxes and menus: the
// first visible window of the class (and title, when given) that this process
// shows within the time; null when none came or `stop` was set first.
HWND WaitForOwnWindow(const wchar_t* className, const wchar_t* title, DWORD timeoutMs,
                      const std::atomic<bool>& stop) {
    // Polls every 20 ms and counts only the sleeps toward timeoutMs, so the real wait can run a
    // little longer. Checking stop each round lets Finish end the wait early.
    for (DWORD waited = 0; waited < timeoutMs && !stop; waited += 20) {
        // FindWindowW gives the first top-level window matching class and title, and FindWindowExW
        // with a null parent walks on from that one, so every match is tried.
        for (HWND window = FindWindowW(className, title); window;
             window = FindWindowExW(nullptr, window, className, title)) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // Windows of other processes with the same class are skipped, as are windows not yet
            // shown.
            if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
        }
        Sleep(20);
    }
    return nullptr;
}

// Answers the clear warning from another thread, as a user would: ticks
// "Don't show this again" when asked to, then presses a button. Notes whether
// a box came at all.
class ClearWarningAnswer {
public:
    // The helper thread starts at once and must, because the command that opens the box blocks the
    // test thread in its modal loop until the box is answered.
    ClearWarningAnswer(bool tick, int button) : thread_([=] { Run(tick, button); }) {}
    ~ClearWarningAnswer() { Finish(); }
    // Stops looking for the box; true when one was answered.
    bool Finish() {
        // Setting done_ first lets a thread still polling stop at its next round instead of
        // waiting the full three seconds when no box came.
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    // Control id of the "Don't show this again" box inside the warning dialog; the tick is sent to
    // it.
    static const int kCheckBoxId = 202;
    void Run(bool tick, int button) {
        // "#32770" is the system dialog class; the box is found by that class together with the
        // program's title.
        HWND box = WaitForOwnWindow(L"#32770", L"Vistrel", 3000, done_);
        if (!box) return;
        seen_ = true;
        // The tick is sent, not posted, so it is in place before the button press is handled.
        if (tick) SendMessageW(GetDlgItem(box, kCheckBoxId), BM_SETCHECK, BST_CHECKED, 0);
        // A posted WM_COMMAND from the button ends the box the way a press would, with the button
        // id as its result.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    }
    std::atomic<bool> done_{false};
    std::atomic<bool> seen_{false};
    // thread_ is declared after done_ and seen_, so both atomics exist before the thread that
    // reads them starts.
    std::thread thread_;
};

// Drives the context menu that a right click opens, from another thread, by
// the keys a user would press; keeps the text of the menu's first item.
class ContextMenuKeys {
public:
    // keys is copied into the lambda so the thread owns its list; thread_ is the last member, so
    // firstItem_ exists before Run writes to it.
    explicit ContextMenuKeys(std::vector<WPARAM> keys) : thread_([this, keys] { Run(keys); }) {}
    ~ContextMenuKeys() {
        if (thread_.joinable()) thread_.join();
    }
    // Joining first makes firstItem_ final before the test thread reads it.
    std::wstring FirstItem() {
        if (thread_.joinable()) thread_.join();
        return firstItem_;
    }

private:
    void Run(const std::vector<WPARAM>& keys) {
        // Never set, so the wait ends only when a menu appears or five seconds pass.
        const std::atomic<bool> never{false};
        // "#32768" is the system class of popup menu windows; the menu appears only after the
        // right click the test sends once this object exists.
        HWND menu = WaitForOwnWindow(L"#32768", nullptr, 5000, never);
        if (!menu) return;
        wchar_t text[128] = {};
        // MN_GETHMENU asks the menu window for its menu handle, whose item at position 0 is read.
        GetMenuStringW(reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0)), 0, text, 128, MF_BYPOSITION);
        firstItem_ = text;
        for (WPARAM key : keys) {
            // Each posted key is followed by 100 ms so the menu loop can act, opening a popup for
            // instance, before the next key.
            PostMessageW(menu, WM_KEYDOWN, key, 0);
            Sleep(100);
        }
    }
    std::wstring firstItem_;
    std::thread thread_;
};

struct OpenHarness {
    MessageViewHarness harness;
    // Each test using this starts from default settings with the clear warning off, then opens the
    // view fed through the watcher window.
    OpenHarness() {
        PlainSettings();
        EXPECT_TRUE(harness.Open());
    }
    void Send(UINT message, const wchar_t* name, std::vector<std::wstring> lines = {}, bool isReturn = false) {
        ASSERT_TRUE(harness.SendPacket(harness.Message(message, isReturn), name, lines));
    }
};
}  // namespace

TEST(msgviewFilter, HidesByMessageFamilyReturnAndGroupUnlessFilteringIsOff) {
    struct Case {
        const char* what;
        void (*setUp)(MessageViewFilter&);
        RecordSpec record;
        bool hidden;
    };
    // Each case changes one thing in a fresh filter. A record is hidden by groups when it shares
    // any bit: 0x21 & 0x20 is nonzero, 0x21 & 0x04 is zero. Filtering off wins over a hidden
    // number.
    const Case cases[] = {
        {"nothing hidden", [](MessageViewFilter&) {}, MakeRecord(5, 1, 0x21, false), false},
        {"hidden message", [](MessageViewFilter& f) { f.hiddenMessages.Add(5); }, MakeRecord(5, 1, 1, false), true},
        {"other message", [](MessageViewFilter& f) { f.hiddenMessages.Add(6); }, MakeRecord(5, 1, 1, false), false},
        {"hidden family", [](MessageViewFilter& f) { f.hiddenFamilies.Add(2); }, MakeRecord(0xF5, 2, 1, false), true},
        {"return values off", [](MessageViewFilter& f) { f.showReturnValues = false; }, MakeRecord(5, 1, 1, true), true},
        {"return values off, a message", [](MessageViewFilter& f) { f.showReturnValues = false; },
         MakeRecord(5, 1, 1, false), false},
        {"hidden group shared", [](MessageViewFilter& f) { f.hiddenGroups = 0x20; }, MakeRecord(5, 1, 0x21, false), true},
        {"hidden group not shared", [](MessageViewFilter& f) { f.hiddenGroups = 0x04; }, MakeRecord(5, 1, 0x21, false),
         false},
        {"filtering off", [](MessageViewFilter& f) { f.hiddenMessages.Add(5); f.filtering = false; },
         MakeRecord(5, 1, 1, false), false},
    };
    for (const Case& c : cases) {
        MessageViewFilter filter;
        c.setUp(filter);
        MessageRecord record;
        Fill(record, c.record);
        // The case's text goes into the failure message so a failing row is named.
        EXPECT_EQ(filter.Hides(record), c.hidden) << c.what;
    }
}

TEST(msgviewFilter, ShowAllKeepsHiddenGroupsAndFamilies) {
    MessageViewFilter filter;
    filter.hiddenMessages.Add(5);
    filter.hiddenFamilies.Add(2);
    filter.hiddenGroups = 0x02;
    filter.showReturnValues = false;
    // Clears the hidden numbers and turns return values on, but leaves hidden families and group
    // bits as they were.
    filter.ShowAllMessages();
    EXPECT_EQ(filter.hiddenMessages.GetCount(), 0u);
    EXPECT_TRUE(filter.showReturnValues);
    EXPECT_TRUE(filter.hiddenFamilies.Contains(2));
    EXPECT_EQ(filter.hiddenGroups, 0x02u);
}

TEST(msgviewLookup, NameGoesIntoTheQueryEscaped) {
    struct Case {
        const wchar_t* name;
        const wchar_t* query;
    } cases[] = {
        {L"WM_SIZE", L"WM_SIZE"},
        {L"WM_USER + 1 (0x00000401)", L"WM_USER%20%2B%201%20%280x00000401%29"},
        {L"A&B=C#D?E/F", L"A%26B%3DC%23D%3FE%2FF"},
        {L"\u00dc", L"%C3%9C"},
        {L"100%s", L"100%25s"},
    };
    for (const Case& c : cases) {
        // The name is percent-escaped as UTF-8 after the fixed look-up path: a space becomes %20,
        // '+' %2B, U+00DC the two bytes %C3%9C, and '%' itself %25 so it cannot read as an escape.
        EXPECT_STREQ(MessageLookupAddress(L"http://lookup.corvane.example", c.name).c_str(),
                     (std::wstring(L"http://lookup.corvane.example/cgi-bin/lookup.asp?q=") + c.query).c_str());
    }
}

TEST(msgviewLookup, AddressFollowsTheSetting) {
    struct Case {
        const wchar_t* setting;
        const wchar_t* address;
    } cases[] = {
        // The default: the platform documentation's search.
        {kDefaultLookupAddress, L"https://learn.microsoft.com/en-us/search/?terms=WM_SIZE%20X"},
        {L"", L"https://learn.microsoft.com/en-us/search/?terms=WM_SIZE%20X"},
        {L"  \t", L"https://learn.microsoft.com/en-us/search/?terms=WM_SIZE%20X"},
        // A host of the user's own keeps the look-up page's path and query.
        {L"http://lookup.corvane.example/", L"http://lookup.corvane.example/cgi-bin/lookup.asp?q=WM_SIZE%20X"},
        {L"lookup.corvane.example", L"http://lookup.corvane.example/cgi-bin/lookup.asp?q=WM_SIZE%20X"},
        {L" https://h.example:8080 ", L"https://h.example:8080/cgi-bin/lookup.asp?q=WM_SIZE%20X"},
        // A template: each %s is the name; any other '%' stays as written.
        {L"https://h.example/find?w=%s&again=%s", L"https://h.example/find?w=WM_SIZE%20X&again=WM_SIZE%20X"},
        {L"h.example/%d/%%/%S?q=%s", L"http://h.example/%d/%%/%S?q=WM_SIZE%20X"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(MessageLookupAddress(c.setting, L"WM_SIZE X").c_str(), c.address)
            << testsupport::Narrow(c.setting);
    }
}

TEST(msgviewHandleText, ParsesHexHandlesAndTheMessagesOption) {
    struct Case {
        const wchar_t* text;
        bool ok;
        UINT_PTR value;
    } cases[] = {
        {L"000A01C4", true, 0xA01C4}, {L"0xa01c4", true, 0xA01C4}, {L" 1F ", true, 0x1F},
        {L"", false, 0},              {L"12G", false, 0},          {L"0x", false, 0},
        {L"-5", false, 0},            {L"123456789ABCDEF01", false, 0},
    };
    // Accepted: hex with or without 0x and surrounding spaces. Rejected: empty text, a non-hex
    // digit, a bare 0x, a sign, and 17 digits, too many for a handle. The handle is checked only
    // on success.
    for (const Case& c : cases) {
        HWND window = nullptr;
        EXPECT_EQ(ParseWindowHandle(c.text, window), c.ok) << testsupport::Narrow(c.text);
        if (c.ok) {
            EXPECT_EQ(reinterpret_cast<UINT_PTR>(window), c.value);
        }
    }
    HWND window = nullptr;
    // The option is --messages followed by a hex handle; a missing or unreadable handle, or no
    // option at all, makes it fail.
    EXPECT_TRUE(MessagesOptionWindow(L"Vistrel.exe --messages 00010A2C", window));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(window), 0x10A2Cu);
    EXPECT_FALSE(MessagesOptionWindow(L"Vistrel.exe --messages nonsense", window));
    EXPECT_FALSE(MessagesOptionWindow(L"Vistrel.exe --messages", window));
    EXPECT_FALSE(MessagesOptionWindow(L"Vistrel.exe", window));
}

TEST(msgviewGroupMenu, ItemsForTheRecordsGroupsAndFamilyTopDown) {
    MessageRecord button, generic;
    // Family 2 with bits 0x01, 0x02 and 0x04 gives three items, the family label and then two
    // group labels, so bit 0x01 adds no item.
    Fill(button, MakeRecord(0xF5, 2, 0x01 | 0x02 | 0x04, false));
    Fill(generic, MakeRecord(5, 1, 0x01, false));
    HMENU popup = BuildGroupPopup(button);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(MenuText(popup, 0), L"Button");
    EXPECT_EQ(MenuText(popup, 1), L"Mouse");
    EXPECT_EQ(MenuText(popup, 2), L"Non-client");
    // The first item hides the family, not a group.
    EXPECT_EQ(GetMenuItemID(popup, 0), static_cast<UINT>(ID_HIDE_FAMILY));
    DestroyMenu(popup);
    EXPECT_EQ(BuildGroupPopup(generic), nullptr);  // generic family, table bit only
    // Each group command maps back to one group bit; for ID_HIDE_GROUP_SIZING that is 0x20.
    EXPECT_EQ(GroupOfCommand(ID_HIDE_GROUP_SIZING), 0x20u);
    // Label 27 is the last; past it FamilyLabel returns null.
    EXPECT_STREQ(FamilyLabel(27), L"Application specific");
    EXPECT_EQ(FamilyLabel(28), nullptr);
}

TEST(msgviewThroughWatcher, RowsArriveNumberedAndAutoScrollStartsAtTheSecondRow) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE", {L"Width: 50", L"Height: 100"});
    ASSERT_TRUE(h.WaitForRecords(1));
    // After a single record nothing is selected yet.
    EXPECT_EQ(SendMessageW(h.List(), LB_GETCURSEL, 0, 0), LB_ERR);
    open.Send(WM_SIZE, L"WM_SIZE", {L"Return: 0x00000000"}, true);
    open.Send(WM_SETTEXT, L"WM_SETTEXT", {L"Text: Hello"});
    ASSERT_TRUE(h.WaitForRecords(3));
    EXPECT_EQ(h.Rows(), (std::vector<std::wstring>{L"(S) WM_SIZE", L"(S) WM_SIZE", L"(S) WM_SETTEXT"}));
    // With three rows the selection follows the newest one, index 2.
    EXPECT_EQ(SendMessageW(h.List(), LB_GETCURSEL, 0, 0), 2);
    // Records are numbered from 0 in arrival order, return-value rows included.
    for (size_t index = 0; index < 3; ++index) EXPECT_EQ(h.Document()->Records()[index]->number, index);
}

TEST(msgviewThroughWatcher, HideShowAllReturnValuesAndFilteringRebuildTheRows) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE");
    open.Send(WM_SIZE, L"WM_SIZE", {}, true);
    open.Send(WM_PAINT, L"WM_PAINT");
    ASSERT_TRUE(h.WaitForRecords(3));
    // Row 0 is WM_SIZE, so hiding it removes both its message row and its return-value row,
    // leaving WM_PAINT.
    SendMessageW(h.List(), LB_SETCURSEL, 0, 0);
    h.Command(ID_HIDE_MESSAGE);
    EXPECT_EQ(h.Rows(), std::vector<std::wstring>{L"(S) WM_PAINT"});
    open.Send(WM_SIZE, L"WM_SIZE");
    ASSERT_TRUE(h.WaitForRecords(4));
    EXPECT_EQ(h.RowCount(), 1);  // a hidden number stays hidden for new rows
    // Return values go off while WM_SIZE is still hidden, so the count stays 1 until the next
    // command.
    h.Command(ID_SHOW_RETURN_VALUES);
    h.Command(ID_SHOW_ALL_MESSAGES);  // also turns return values back on
    EXPECT_EQ(h.RowCount(), 4);
    // Off again: one of the four records is a return value, so three rows remain.
    h.Command(ID_SHOW_RETURN_VALUES);
    EXPECT_EQ(h.RowCount(), 3);
    h.Command(ID_FILTER_MESSAGES);  // off: nothing is hidden
    EXPECT_EQ(h.RowCount(), 4);
}

TEST(msgviewThroughWatcher, PausedViewSkipsRowsUntilTheNextRebuild) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE");
    ASSERT_TRUE(h.WaitForRecords(1));
    // While paused the document still takes records but the list gets no rows.
    h.Command(ID_PAUSE);
    open.Send(WM_MOVE, L"WM_MOVE");
    ASSERT_TRUE(h.WaitForRecords(2));
    EXPECT_EQ(h.RowCount(), 1);
    // Resuming adds only later records; WM_MOVE stays out until ID_SHOW_ALL_MESSAGES rebuilds the
    // rows.
    h.Command(ID_PAUSE);
    open.Send(WM_PAINT, L"WM_PAINT");
    ASSERT_TRUE(h.WaitForRecords(3));
    EXPECT_EQ(h.Rows(), (std::vector<std::wstring>{L"(S) WM_SIZE", L"(S) WM_PAINT"}));
    h.Command(ID_SHOW_ALL_MESSAGES);
    EXPECT_EQ(h.Rows(), (std::vector<std::wstring>{L"(S) WM_SIZE", L"(S) WM_MOVE", L"(S) WM_PAINT"}));
}

TEST(msgviewThroughWatcher, HighlightMarksEveryRecordOfTheNumberAndAutoExpandOnlyNewOnes) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE", {L"Width: 1"});
    open.Send(WM_PAINT, L"WM_PAINT");
    open.Send(WM_SIZE, L"WM_SIZE", {L"Width: 2"});
    ASSERT_TRUE(h.WaitForRecords(3));
    const auto& records = h.Document()->Records();
    // Highlighting follows the message number, so selecting the first WM_SIZE marks the other
    // WM_SIZE too and leaves WM_PAINT.
    SendMessageW(h.List(), LB_SETCURSEL, 0, 0);
    h.Command(ID_TOGGLE_HIGHLIGHT);
    EXPECT_TRUE(records[0]->highlighted && records[2]->highlighted);
    EXPECT_FALSE(records[1]->highlighted);
    h.Command(ID_TOGGLE_AUTO_EXPAND);
    EXPECT_FALSE(records[0]->expanded);  // rows already shown do not change
    open.Send(WM_SIZE, L"WM_SIZE", {L"Width: 3"});
    ASSERT_TRUE(h.WaitForRecords(4));
    // A new record of a highlighted number arrives highlighted, and auto-expand puts its line
    // under the name after CR LF and a tab.
    EXPECT_TRUE(records[3]->highlighted);
    EXPECT_EQ(h.Rows().back(), L"(S) WM_SIZE\r\n\tWidth: 3");
    SendMessageW(h.List(), LB_SETCURSEL, 3, 0);
    // Toggling from any row of the number clears the mark on all its records.
    h.Command(ID_TOGGLE_HIGHLIGHT);
    for (size_t index : {0, 2, 3}) EXPECT_FALSE(records[index]->highlighted) << index;
}

TEST(msgviewThroughWatcher, ClickOnTheExpandBoxShowsTheLinesAndGrowsTheRow) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE", {L"Width: 50", L"Height: 100"});
    open.Send(WM_PAINT, L"WM_PAINT");
    ASSERT_TRUE(h.WaitForRecords(2));
    int single = static_cast<int>(SendMessageW(h.List(), LB_GETITEMHEIGHT, 0, 0));
    // Five pixels of a row are taken as padding and the rest as one line, so name plus two lines
    // is three lines plus five: a 20-pixel row gives 15 per line and 50 in all.
    int lineHeight = single - 5;
    struct Click {
        int row;
        int x;
        const wchar_t* rowText;
        int height;
    } clicks[] = {
        {0, 8, L"(S) WM_SIZE\r\n\tWidth: 50\r\n\tHeight: 100", 3 * lineHeight + 5},
        {0, 8, L"(S) WM_SIZE", single},
        {0, 200, L"(S) WM_SIZE", single},  // beside the box: only selects
        {1, 8, L"(S) WM_PAINT", single},   // no lines: nothing to expand
    };
    // Clicks run in order on one list: the first expands row 0, the second at the same spot
    // collapses it, the third lands beside the box, the fourth hits a row with no lines.
    for (const Click& click : clicks) {
        RECT row = {};
        SendMessageW(h.List(), LB_GETITEMRECT, click.row, reinterpret_cast<LPARAM>(&row));
        LPARAM point = MAKELPARAM(click.x, row.top + 4);
        // Sent directly, so the list has handled the click before SendMessageW returns and the row
        // can be checked at once.
        SendMessageW(h.List(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(h.List(), WM_LBUTTONUP, 0, point);
        EXPECT_EQ(h.Rows()[click.row], click.rowText);
        EXPECT_EQ(SendMessageW(h.List(), LB_GETITEMHEIGHT, click.row, 0), click.height);
    }
}

TEST(msgviewThroughWatcher, BookmarksAreFoundInBothDirectionsAround) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    for (int index = 0; index < 5; ++index) open.Send(WM_USER + index, L"WM_USER");
    ASSERT_TRUE(h.WaitForRecords(5));
    for (int row : {1, 3}) {
        SendMessageW(h.List(), LB_SETCURSEL, row, 0);
        h.Command(ID_TOGGLE_BOOKMARK);
    }
    struct Step {
        UINT command;
        int selected;
    } steps[] = {{ID_NEXT_BOOKMARK, 1}, {ID_NEXT_BOOKMARK, 3}, {ID_PREVIOUS_BOOKMARK, 1}, {ID_PREVIOUS_BOOKMARK, 3}};
    // From the last row, next wraps to bookmark 1 then moves to 3; previous steps back to 1 and
    // then wraps round to 3.
    SendMessageW(h.List(), LB_SETCURSEL, 4, 0);
    for (const Step& step : steps) {
        h.Command(step.command);
        EXPECT_EQ(SendMessageW(h.List(), LB_GETCURSEL, 0, 0), step.selected);
    }
}

TEST(msgviewThroughWatcher, ClearEmptiesTheListAndNumberingStartsAgain) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE");
    open.Send(WM_MOVE, L"WM_MOVE");
    ASSERT_TRUE(h.WaitForRecords(2));
    // With the warning off the clear happens at once, emptying both list and document.
    h.Command(ID_CLEAR_MESSAGES);
    EXPECT_EQ(h.RowCount(), 0);
    EXPECT_EQ(h.Document()->Records().GetSize(), 0u);
    open.Send(WM_PAINT, L"WM_PAINT");
    ASSERT_TRUE(h.WaitForRecords(1));
    // The first record after a clear is numbered 0 again.
    EXPECT_EQ(h.Document()->Records()[0]->number, 0u);
}

TEST(msgviewThroughWatcher, ClearAsksFirstAndATickedBoxStopsAsking) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    Settings& settings = Settings::Instance();
    // Set after OpenHarness so its reset to defaults does not undo it.
    settings.warnBeforeClearingMessages = true;
    open.Send(WM_SIZE, L"WM_SIZE");
    open.Send(WM_MOVE, L"WM_MOVE");
    ASSERT_TRUE(h.WaitForRecords(2));
    struct Round {
        bool tick;
        int button;
        bool boxShown;
        int rowsAfter;
        bool warnAfter;
    } rounds[] = {
        {false, IDNO, true, 2, true},  // "No" keeps the rows and asks again next time
        {true, IDNO, true, 2, false},  // the tick counts whatever the answer
        {false, IDYES, false, 0, false},
    };
    // Rounds share one view and one setting, so each builds on the last: No without a tick, then
    // No with a tick, then the warning is off, no box appears and the rows go.
    for (const Round& round : rounds) {
        // Built before the command, which blocks in the modal box until the helper answers.
        ClearWarningAnswer answer(round.tick, round.button);
        h.Command(ID_CLEAR_MESSAGES);
        // In the third round the helper stops polling without having seen a box.
        EXPECT_EQ(answer.Finish(), round.boxShown);
        EXPECT_EQ(h.RowCount(), round.rowsAfter);
        EXPECT_EQ(settings.warnBeforeClearingMessages, round.warnAfter);
    }
    EXPECT_EQ(h.Document()->Records().GetSize(), 0u);
}

TEST(msgviewThroughWatcher, ContextMenuHidesTheFamilyOfTheRowUntilFilteringIsOff) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    const UINT kButtonFamily = 2;
    // Two button-family messages around a WM_SIZE, so hiding the family must leave only the middle
    // row.
    ASSERT_TRUE(h.SendPacket(h.Message(BM_CLICK, false, 1, kButtonFamily), L"BM_CLICK", {}));
    open.Send(WM_SIZE, L"WM_SIZE");
    ASSERT_TRUE(h.SendPacket(h.Message(BM_SETCHECK, false, 1, kButtonFamily), L"BM_SETCHECK", {}));
    ASSERT_TRUE(h.WaitForRecords(3));
    ASSERT_EQ(h.RowCount(), 3);

    // Right click on the first row; the second item of the menu is then the
    // popup of the row's groups, whose first item is its family.
    RECT row = {};
    SendMessageW(h.List(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // Down twice reaches the second item, right opens its popup, return picks that popup's first
    // item, the family. Built before the click, since the menu blocks the test thread.
    ContextMenuKeys keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    // The point lies inside row 0, well right of the expand box.
    SendMessageW(h.List(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(row.left + 100, row.top + 3));
    // The first item names the row's message, showing the menu belongs to row 0.
    EXPECT_EQ(keys.FirstItem(), L"Hide BM_CLICK messages");
    // The hiding command comes back through the message loop, so the test pumps until the view has
    // caught up and only WM_SIZE is left.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return h.View()->IsCaughtUp() && h.RowCount() == 1; }, 5000));
    EXPECT_NE(h.Rows()[0].find(L"WM_SIZE"), std::wstring::npos) << testsupport::Narrow(h.Rows()[0]);

    h.Command(ID_SHOW_ALL_MESSAGES);  // hidden families stay hidden
    EXPECT_EQ(h.RowCount(), 1);
    h.Command(ID_FILTER_MESSAGES);  // filtering off shows them again
    EXPECT_EQ(h.RowCount(), 3);
}

TEST(msgviewThroughWatcher, ToolbarButtonsTipsAndStatesFollowTheWatchedWindow) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    // The toolbar is the view window's child with control id 2.
    HWND toolBar = GetDlgItem(h.ViewWindow(), 2);
    ASSERT_NE(toolBar, nullptr);
    // Command 0 marks a separator; each button's tip is the string resource with its command id.
    const struct {
        UINT command;
        const wchar_t* tip;
    } kButtons[] = {
        {ID_SAVE_MESSAGES, L"Saves the messages to file"}, {0, nullptr},
        {ID_FIND_IN_WINDOW_LIST, L"Find window in Window List"}, {0, nullptr},
        {ID_PAUSE, L"Pause the message display"}, {0, nullptr},
        {ID_SHOW_PROPERTIES, L"Show properties for this window"}, {0, nullptr},
        {ID_TOGGLE_BOOKMARK, L"Toggle bookmark on and off"}, {0, nullptr},
        {ID_MESSAGE_STATISTICS, L"Show how often each message came and how many came each second\nStatistics"},
    };
    const int count = sizeof kButtons / sizeof kButtons[0];
    ASSERT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), count);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        SendMessageW(toolBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(UINT(button.idCommand), kButtons[i].command) << i;
        if (!kButtons[i].command) continue;
        wchar_t tip[128] = {};
        LoadStringW(GetModuleHandleW(nullptr), kButtons[i].command, tip, 128);
        EXPECT_STREQ(tip, kButtons[i].tip);
    }

    auto enabled = [&](UINT id) { return SendMessageW(toolBar, TB_ISBUTTONENABLED, id, 0) != 0; };
    auto checked = [&](UINT id) { return SendMessageW(toolBar, TB_ISBUTTONCHECKED, id, 0) != 0; };
    // The states change as messages are handled, so the test pumps until both show enabled.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return enabled(ID_PAUSE) && enabled(ID_SHOW_PROPERTIES); }, 2000));
    EXPECT_TRUE(enabled(ID_FIND_IN_WINDOW_LIST));
    h.Command(ID_PAUSE);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return checked(ID_PAUSE); }, 2000));
    // Once the watched window has gone, what needs it shows disabled.
    DestroyWindow(h.Target());
    // Pause, properties and find-in-window-list need the watched window and turn disabled; the
    // bookmark button works on rows alone and stays enabled.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !enabled(ID_PAUSE); }, 2000));
    EXPECT_FALSE(enabled(ID_SHOW_PROPERTIES));
    EXPECT_FALSE(enabled(ID_FIND_IN_WINDOW_LIST));
    EXPECT_TRUE(enabled(ID_TOGGLE_BOOKMARK));
}

TEST(msgviewThroughWatcher, AWatcherStartedAgainFilesPacketsAgain) {
    // Each round opens and tears down its own harness, so the second proves the watcher window
    // comes back and files packets again.
    for (int round = 0; round < 2; ++round) {
        OpenHarness open;
        ASSERT_NE(WatcherWindow(), nullptr) << "round " << round;
        open.Send(WM_SIZE, L"WM_SIZE");
        EXPECT_TRUE(open.harness.WaitForRecords(1, 5000)) << "round " << round;
    }
}

TEST(msgviewThroughWatcher, CopyPutsTheSelectedNameOnTheClipboard) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SETTEXT, L"WM_SETTEXT", {L"Text: not this"});
    open.Send(WM_USER + 1, L"WM_USER + 1 (0x00000401)");
    ASSERT_TRUE(h.WaitForRecords(2));
    // Row 1 is selected so the copy must take that row's name, not the first row or its parameter
    // line.
    SendMessageW(h.List(), LB_SETCURSEL, 1, 0);
    h.Command(ID_EDIT_COPY);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    // Read as narrow text; with no data the text stays empty.
    std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, "WM_USER + 1 (0x00000401)");
}

TEST(msgviewThroughWatcher, ClosingTheViewStopsTheWatchAndLaterPacketsAreDropped) {
    OpenHarness open;
    MessageViewHarness& h = open.harness;
    open.Send(WM_SIZE, L"WM_SIZE");
    ASSERT_TRUE(h.WaitForRecords(1));
    HWND target = h.Target();
    // Closing the view removes the watch, so the target's capture list is gone.
    h.CloseView();
    GrowableArray<MessageRecord*> taken;
    EXPECT_FALSE(TakeMessages(target, taken));  // no capture list any more
    // The watcher still answers, so SendPacket succeeds, but the packet is stored nowhere.
    EXPECT_TRUE(h.SendPacket(h.Message(WM_MOVE), L"WM_MOVE", {}));  // answered, then dropped
}

TEST(msgviewThroughWatcher, OneLineModeShowsTheLinesBesideTheNameAndIgnoresTheExpandBox) {
    PlainSettings();
    // Set before Open so the view reads them as it starts.
    Settings::Instance().parametersOnOneLine = true;
    Settings::Instance().showMessageNumbers = true;
    MessageViewHarness h;
    ASSERT_TRUE(h.Open());
    ASSERT_TRUE(h.SendPacket(h.Message(WM_SIZE), L"WM_SIZE", {L"Width: 50", L"Height: 100"}));
    ASSERT_TRUE(h.WaitForRecords(1));
    UpdateWindow(h.List());
    // Clicks where the expand box sits in the first row.
    SendMessageW(h.List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    SendMessageW(h.List(), WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
    // One-line mode puts the number in front and the lines after the name, each two spaces apart,
    // and the click expands nothing.
    EXPECT_EQ(h.Rows(), std::vector<std::wstring>{L"0 (S) WM_SIZE  Width: 50  Height: 100"});
    EXPECT_FALSE(h.Document()->Records()[0]->expanded);
}

// The time column: the time to the microsecond, or the step from the row above.
TEST(msgviewTimes, ColumnShowsTheTimeOrTheStepFromTheRowAbove) {
    // Cases: 200 and 450 µs in one millisecond give +250 µs; 9.999 s plus 999 µs to 10.000 s plus
    // 1 µs give 2 µs; 23:59:59 to 00:00:01.500 the next day gives 2.5 s across midnight; a row 1
    // ms earlier gives a negative step.
    struct Case {
        SYSTEMTIME above, row;
        WORD aboveMicro, rowMicro;
        const wchar_t* expected;
    } cases[] = {
        {{2026, 12, 0, 13, 20, 5, 9, 100}, {2026, 12, 0, 13, 20, 5, 9, 100}, 200, 450, L"+0.000250"},
        {{2026, 12, 0, 13, 20, 5, 9, 999}, {2026, 12, 0, 13, 20, 5, 10, 0}, 999, 1, L"+0.000002"},
        {{2026, 12, 0, 13, 23, 59, 59, 0}, {2026, 12, 0, 14, 0, 0, 1, 500}, 0, 0, L"+2.500000"},
        {{2026, 12, 0, 13, 20, 5, 9, 101}, {2026, 12, 0, 13, 20, 5, 9, 100}, 0, 0, L"-0.001000"},
    };
    MessageColumns columns;
    columns.times = true;
    // Each case checks the step against the row above, a row against itself as zero, and the full
    // time with no row above or with the step off.
    for (const Case& c : cases) {
        MessageRecord above, row;
        above.time = c.above;
        above.time.microsecond = c.aboveMicro;
        row.time = c.row;
        row.time.microsecond = c.rowMicro;
        columns.sincePrevious = true;
        EXPECT_EQ(std::wstring(c.expected), RowTimeText(row, &above, columns).c_str());
        EXPECT_EQ(std::wstring(L"+0.000000"), RowTimeText(row, &row, columns).c_str());
        // The first row, and every row without the choice, show the time itself.
        std::wstring own = FormatPreciseMessageTime(row.time).c_str();
        EXPECT_EQ(own, RowTimeText(row, nullptr, columns).c_str());
        columns.sincePrevious = false;
        EXPECT_EQ(own, RowTimeText(row, &above, columns).c_str());
    }
    MessageRecord record;
    record.time = SYSTEMTIME{2026, 12, 0, 13, 7, 8, 9, 10};
    record.time.microsecond = 11;
    // The precise form shows milliseconds and microseconds as three digits each, 10 ms and 11 µs
    // making .010011; the short form shows milliseconds only, to four digits.
    EXPECT_EQ(std::wstring(L"07:08:09.010011"), FormatPreciseMessageTime(record.time).c_str());
    EXPECT_EQ(std::wstring(L"07:08:09.0010"), FormatMessageTime(record.time).c_str());
}
