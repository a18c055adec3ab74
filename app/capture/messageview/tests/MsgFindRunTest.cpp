// Find in the real Vistrel.exe's message view, watching a window of a helper
// process through the hooks: the "Find" dialog driven through its controls,
// F3 as a key and the Message menu's commands; what was found read back from
// the list's selection, the rows' text and the dialog's status line.
#include <windows.h>
#include <gtest/gtest.h>
#include <cwctype>
#include <set>
#include <string>
#include <vector>
#include "ProgramWindow.h"
#include "RemoteMessageView.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "WatchedHelperFixture.h"
#include "resource.h"

using testsupport::FullTextOf;
using testsupport::PumpUntil;

namespace {
const wchar_t kPassedEnd[] = L"Passed the end; went on from the top";
const wchar_t kPassedTop[] = L"Passed the top; went on from the end";

std::wstring Lower(std::wstring text) {
    for (wchar_t& unit : text) unit = static_cast<wchar_t>(std::towlower(unit));
    return text;
}

struct Query {
    const wchar_t* text;
    bool matchCase;
    bool wholeWord;
};

// Vistrel watching a helper's window whose rows hold known names and texts;
// the rows stay collapsed, so a row's decoded lines show only once found.
class msgviewFindRun : public WatchedHelperFixture {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        Settings settings;
        settings.warnBeforeClearingMessages = false;
        ASSERT_TRUE(settings.Save(VistrelProcess::SettingsPath().c_str()));
        StartWatching("MsgFindTarget");
        if (HasFatalFailure()) return;
        view_.Command(ID_AUTO_SCROLL);  // off: new rows must not take the selection
        Ask("settext " + Hex() + " alphabet soup");
        Ask("send " + Hex() + " 5 0 320064");  // WM_SIZE 100 x 50
        Ask("settext " + Hex() + " Alpha beta");
        Ask("settext " + Hex() + " Width: 100 wide");
        Ask("settext " + Hex() + " GAMMA ray");
        // Each message is followed by its return value's row.
        ASSERT_TRUE(PumpUntil([&] { return RowsNamed(L"WM_SETTEXT").size() == 8 && RowsNamed(L"WM_SIZE").size() >= 2; },
                              10000))
            << testsupport::Narrow(view_.Text());
        view_.Command(ID_FIND_MESSAGE);
        dialog_ = WaitForDialog(vistrel_.ProcessId(), L"Find");
        ASSERT_NE(dialog_, nullptr);
    }

    // Rows whose first line names the message (message and return value rows).
    std::set<int> RowsNamed(const std::wstring& name) const {
        std::set<int> rows;
        std::vector<std::wstring> all = view_.Rows();
        for (size_t row = 0; row < all.size(); ++row)
            if (all[row].substr(0, all[row].find(L"\r\n")).find(name) != std::wstring::npos) rows.insert(int(row));
        return rows;
    }
    std::wstring RowText(int row) const {
        std::vector<std::wstring> rows = view_.Rows();
        return row >= 0 && row < int(rows.size()) ? rows[row] : L"";
    }
    int Selection() const { return int(SendMessageW(view_.List(), LB_GETCURSEL, 0, 0)); }
    void Select(int row) const { SendMessageW(view_.List(), LB_SETCURSEL, row, 0); }

    std::wstring Status() const { return FullTextOf(GetDlgItem(dialog_, IDC_FIND_STATUS)); }
    // Waits until no search runs and returns how the last one ended.
    std::wstring SettledStatus() const {
        std::wstring status;
        EXPECT_TRUE(PumpUntil([&] { return (status = Status()) != L"Searching..."; }, 10000));
        return status;
    }

    // Types the query into the dialog, as a user does.
    void Enter(const Query& query, bool up = false) {
        EXPECT_TRUE(testsupport::SetTextOf(GetDlgItem(dialog_, IDC_FIND_TEXT), query.text));
        DWORD_PTR ignored;
        auto check = [&](int id, bool on) {
            SendMessageTimeoutW(GetDlgItem(dialog_, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0,
                                SMTO_ABORTIFHUNG, 5000, &ignored);
        };
        check(IDC_FIND_MATCH_CASE, query.matchCase);
        check(IDC_FIND_WHOLE_WORD, query.wholeWord);
        check(IDC_FIND_UP, up);
        check(IDC_FIND_DOWN, !up);
    }
    // A click on a button of the dialog; returns how the search ended.
    std::wstring Click(int button) {
        DWORD_PTR ignored;
        SendMessageTimeoutW(dialog_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog_, button)), SMTO_ABORTIFHUNG, 10000, &ignored);
        return SettledStatus();
    }
    // F3 pressed in the list: the frame's accelerators make it "Find Next".
    std::wstring PressF3() {
        testsupport::SetTextOf(GetDlgItem(dialog_, IDC_FIND_STATUS), L"");  // so that the end of this search shows
        PostMessageW(view_.List(), WM_KEYDOWN, VK_F3, 1);
        PostMessageW(view_.List(), WM_KEYUP, VK_F3, 0xC0000001);
        std::wstring status;
        EXPECT_TRUE(PumpUntil([&] { return !(status = Status()).empty() && status != L"Searching..."; }, 10000));
        return status;
    }

    // The rows "Find Next" visits from the top (row 0 selected) until it
    // passes the end; the first found row comes again at that point.
    std::vector<int> FindCycle(const Query& query) {
        Select(0);
        Enter(query);
        std::vector<int> found;
        for (int step = 0; step < 20; ++step) {
            std::wstring status = Click(IDOK);
            if (status == L"Not found") break;
            if (status == kPassedEnd) {
                EXPECT_FALSE(found.empty());
                if (!found.empty()) {
                    EXPECT_EQ(Selection(), found.front());
                }
                break;
            }
            EXPECT_EQ(status, L"Found");
            found.push_back(Selection());
        }
        return found;
    }

    // Bookmarked rows, as "Goto next bookmark" walks them from row 0.
    std::set<int> Bookmarks() {
        Select(0);
        std::set<int> rows;
        for (int step = 0; step < 40; ++step) {
            view_.Command(ID_NEXT_BOOKMARK);
            if (!rows.insert(Selection()).second) break;
        }
        if (rows.size() == 1 && *rows.begin() == 0) rows.clear();  // stayed on the unmarked first row
        return rows;
    }

    HWND dialog_ = nullptr;
};
}  // namespace

// Each search starts below the first row and goes down; a match in a row's
// decoded lines opens the row, a match in its name leaves it as it is.
TEST_F(msgviewFindRun, FindsNamesAndCollapsedLinesWithCaseAndWholeWord) {
    struct Case {
        Query query;
        const wchar_t* rowHolds;  // empty: nothing is found
        bool opened;
    } cases[] = {
        {{L"WM_SIZE", false, false}, L"(S) WM_SIZE", false},
        {{L"wm_size", false, true}, L"(S) WM_SIZE", false},
        {{L"height: 50", false, false}, L"\tHeight: 50", true},
        {{L"alpha", false, false}, L"\tText: alphabet soup", true},
        {{L"alpha", false, true}, L"\tText: Alpha beta", true},
        {{L"Alpha", true, false}, L"\tText: Alpha beta", true},
        {{L"gamma RAY", false, false}, L"\tText: GAMMA ray", true},
        {{L"gamma", true, false}, L"", false},
        {{L"bet", false, true}, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::Narrow(c.query.text) + (c.query.matchCase ? " case" : "") +
                     (c.query.wholeWord ? " word" : ""));
        Select(0);
        Enter(c.query);
        std::wstring status = Click(IDOK);
        if (!*c.rowHolds) {
            EXPECT_EQ(status, L"Not found");
            EXPECT_EQ(Selection(), 0);
            continue;
        }
        EXPECT_EQ(status, L"Found");
        std::wstring row = RowText(Selection());
        EXPECT_NE(row.find(c.rowHolds), std::wstring::npos) << testsupport::Narrow(row);
        EXPECT_EQ(row.find(L"\r\n\t") != std::wstring::npos, c.opened) << testsupport::Narrow(row);
    }
    // Keys typed in the dialog are the dialog's: Enter finds, Escape closes it.
    Select(0);
    Enter({L"gamma RAY", false, false});
    HWND text = GetDlgItem(dialog_, IDC_FIND_TEXT);
    testsupport::SetTextOf(GetDlgItem(dialog_, IDC_FIND_STATUS), L"");
    PostMessageW(text, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(PumpUntil([&] { return Status() == L"Found"; }, 10000)) << testsupport::Narrow(Status());
    EXPECT_NE(RowText(Selection()).find(L"\tText: GAMMA ray"), std::wstring::npos);
    PostMessageW(text, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog_); }, 5000));
    // The menu opens it again, with the last search.
    view_.Command(ID_FIND_MESSAGE);
    dialog_ = WaitForDialog(vistrel_.ProcessId(), L"Find");
    ASSERT_NE(dialog_, nullptr);
    EXPECT_EQ(FullTextOf(GetDlgItem(dialog_, IDC_FIND_TEXT)), L"gamma RAY");
}

// F3 goes on with the last search and passes the end; "Find Previous" goes up
// past the top; a row the filter hides is never found.
TEST_F(msgviewFindRun, NextAndPreviousWrapAndHiddenRowsAreSkipped) {
    std::vector<int> cycle = FindCycle({L"Width: 100", false, false});
    std::set<int> sizeRows = RowsNamed(L"WM_SIZE");
    int textRow = -1;
    for (int row : cycle)
        if (RowText(row).find(L"\tText: Width: 100 wide") != std::wstring::npos) textRow = row;
    ASSERT_GE(cycle.size(), 2u);
    EXPECT_TRUE(sizeRows.count(cycle.front())) << "the WM_SIZE row comes first";
    EXPECT_GE(textRow, 0);

    // With the last row found selected, F3 passes the end onto the first.
    Select(cycle.back());
    EXPECT_EQ(PressF3(), kPassedEnd);
    EXPECT_EQ(Selection(), cycle.front());
    // And up from the first found row, past the top onto the last.
    view_.Command(ID_FIND_PREVIOUS);
    EXPECT_EQ(SettledStatus(), kPassedTop);
    EXPECT_EQ(Selection(), cycle.back());

    // WM_SIZE hidden: its rows are gone, and the search lands on the text.
    Select(cycle.front());
    view_.Command(ID_HIDE_MESSAGE);
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(L"WM_SIZE").empty() && RowsNamed(L"WM_SETTEXT").size() == 8; },
                          10000));
    std::vector<int> hidden = FindCycle({L"Width: 100", false, false});
    ASSERT_FALSE(hidden.empty());
    for (int row : hidden) EXPECT_EQ(RowText(row).find(L"WM_SIZE"), std::wstring::npos) << row;
    EXPECT_NE(RowText(hidden.front()).find(L"\tText: Width: 100 wide"), std::wstring::npos)
        << testsupport::Narrow(RowText(hidden.front()));
    EXPECT_LT(hidden.size(), cycle.size());
}

// "Mark All" bookmarks the rows that "Find Next" visits and no other; by
// name, exactly the rows that show the name.
TEST_F(msgviewFindRun, MarkAllBookmarksExactlyTheMatchingRows) {
    ASSERT_TRUE(Bookmarks().empty());
    Enter({L"alpha", false, false});
    std::wstring marked = Click(IDC_FIND_MARK_ALL);
    std::set<int> bookmarks = Bookmarks();
    EXPECT_EQ(marked, L"Marked " + std::to_wstring(bookmarks.size()) + L" rows");
    std::vector<int> cycle = FindCycle({L"alpha", false, false});
    EXPECT_EQ(bookmarks, std::set<int>(cycle.begin(), cycle.end()));
    int soup = 0, beta = 0;
    for (int row : cycle) {
        std::wstring text = RowText(row);
        EXPECT_NE(Lower(text).find(L"alpha"), std::wstring::npos) << testsupport::Narrow(text);
        soup += text.find(L"\tText: alphabet soup") != std::wstring::npos;
        beta += text.find(L"\tText: Alpha beta") != std::wstring::npos;
    }
    EXPECT_GE(soup, 1);
    EXPECT_GE(beta, 1);

    std::set<int> sizeRows = RowsNamed(L"WM_SIZE");
    ASSERT_FALSE(sizeRows.empty());
    Enter({L"WM_SIZE", true, true});
    EXPECT_EQ(Click(IDC_FIND_MARK_ALL), L"Marked " + std::to_wstring(sizeRows.size()) + L" rows");
    std::set<int> expected = bookmarks;
    expected.insert(sizeRows.begin(), sizeRows.end());
    EXPECT_EQ(Bookmarks(), expected);
}
