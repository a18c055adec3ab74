// The real Vistrel.exe's "Statistics" window over a helper's window captured
// through the hooks: opened as the Message menu opens it, its counts read
// back as Ctrl+C puts them on the clipboard and held against the rows of the
// view; a real click on a bar, and the keyboard, hide and show a message in
// the list.
#include <windows.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "ProgramWindow.h"
#include "RemoteMessageView.h"
#include "ScreenPixels.h"
#include "Settings.h"
#include "SyntheticInput.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "WatchedHelperFixture.h"
#include "resource.h"

using testsupport::PumpUntil;

namespace {
const int kSends = 12;  // WM_USER + 1 sent: the most frequent message, with its return values
const int kPosts = 8;   // WM_USER + 2 posted: the next most frequent
const COLORREF kBarColours[] = {RGB(40, 80, 220), RGB(230, 140, 0), RGB(0, 150, 60)};

struct Line {
    unsigned long long count = 0, sent = 0, posted = 0, returns = 0;
    std::wstring share;
};

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = testsupport::Widen(bytes);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// The copied lines by name, in their order; false when the text is not a
// header and tab-separated lines of six fields.
bool ParseCounts(const std::wstring& text, std::vector<std::wstring>& order, std::map<std::wstring, Line>& lines) {
    std::wistringstream in(text);
    std::wstring line;
    if (!std::getline(in, line) || line != L"Message\tCount\tShare\tSent\tPosted\tReturns\r") return false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::wstring> fields;
        std::wistringstream split(line);
        std::wstring field;
        while (std::getline(split, field, L'\t')) fields.push_back(field);
        if (fields.size() != 6) return false;
        Line parsed;
        parsed.count = std::stoull(fields[1]);
        parsed.share = fields[2];
        parsed.sent = std::stoull(fields[3]);
        parsed.posted = std::stoull(fields[4]);
        parsed.returns = std::stoull(fields[5]);
        order.push_back(fields[0]);
        lines[fields[0]] = parsed;
    }
    return true;
}

class msgviewStatsRun : public WatchedHelperFixture {
protected:
    void SetUp() override {
        VistrelProcess::ForgetEverything();
        StartWatching("MsgStatsTarget");
        if (HasFatalFailure()) return;
        for (int i = 0; i < kSends; ++i) Ask("send " + Hex() + " 401 0 0");
        for (int i = 0; i < kPosts; ++i) Ask("post " + Hex() + " 402 0 0");
        ASSERT_TRUE(PumpUntil([&] { return RowsNamed(UserMessage(2, 0x402)) == kPosts; }, 10000))
            << testsupport::Narrow(view_.Text());
        // The Message menu's item, as the frame's menu sends it (the frame
        // routes it to the active view); menus are private to their process
        // under Wine, so the item is looked up in the program's menu resource.
        HMENU menu = LoadProgramMenu(IDR_MESSAGES);
        UINT command = MenuCommand(menu, L"Message", L"Statistics...");
        if (menu) DestroyMenu(menu);
        ASSERT_EQ(command, UINT(ID_MESSAGE_STATISTICS));
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        window_ = testsupport::FindProcessWindow(vistrel_.ProcessId(), L"Vistrel-statistics", 10000);
        ASSERT_NE(window_, nullptr);
    }
    // Rows whose name (the first line after the status column) is exactly
    // `name`; with a status given, only rows with that status.
    int RowsNamed(const std::wstring& name, const wchar_t* status = nullptr) const {
        int rows = 0;
        for (const std::wstring& row : view_.Rows()) {
            std::wstring first = row.substr(0, row.find(L"\r\n"));
            size_t at = first.find(L"(S) ");
            if (at == std::wstring::npos) at = first.find(L"(P) ");
            if (at == std::wstring::npos || first.substr(at + 4) != name) continue;
            if (status && first.compare(at, 4, status) != 0) continue;
            ++rows;
        }
        return rows;
    }
    // The name the message window gives a message sent or posted by the helper.
    static std::wstring UserMessage(int n, UINT number) {
        wchar_t name[64];
        swprintf(name, 64, L"WM_USER + %d (0x%08X)", n, number);
        return name;
    }

    // Ctrl+C in the window, as the keyboard makes it (the character it types).
    std::wstring Copy() {
        EmptyTheClipboard();
        PostMessageW(window_, WM_CHAR, 3, 1);
        std::wstring text;
        PumpUntil([&] { return !(text = ClipboardText()).empty(); }, 5000);
        return text;
    }

    // The counts once the window has caught up with a capture that stands
    // still (it follows the capture a few times a second): the rows are then
    // the counted records less those of the message hidden in the list.
    bool SettledCounts(std::vector<std::wstring>& order, std::map<std::wstring, Line>& lines,
                       const std::wstring& hidden = L"") {
        for (int attempt = 0; attempt < 20; ++attempt) {
            int rows = Rows();
            testsupport::PumpFor(400);
            order.clear();
            lines.clear();
            if (!ParseCounts(Copy(), order, lines)) continue;
            unsigned long long total = 0;
            for (const auto& line : lines) total += line.first == hidden ? 0 : line.second.count;
            if (rows == Rows() && total == static_cast<unsigned long long>(rows)) return true;
        }
        return false;
    }

    // The middle of the top bar on the screen: the first line of the client
    // area that holds a long run of the bars' colours (the legend's boxes are short).
    bool TopBar(POINT& screen) {
        testsupport::PixelImage image = testsupport::CaptureClient(window_);
        for (int y = 0; y < image.height; ++y) {
            int runStart = -1;
            for (int x = 0; x <= image.width; ++x) {
                bool bar = false;
                if (x < image.width)
                    for (COLORREF colour : kBarColours) bar = bar || image.At(x, y) == colour;
                if (bar && runStart < 0) runStart = x;
                if (!bar && runStart >= 0) {
                    if (x - runStart > 40) {
                        screen = {(runStart + x) / 2, y + 3};
                        ClientToScreen(window_, &screen);
                        return true;
                    }
                    runStart = -1;
                }
            }
        }
        return false;
    }

    HWND window_ = nullptr;
};
}  // namespace

// Nothing is hidden, so every record of the capture is a row: the copied
// counts add up to the rows, and name by name to the rows of that name (a
// return value's row may go by a shorter name); the known messages have
// exactly the sent, posted and return counts that were made.
TEST_F(msgviewStatsRun, CopiedCountsAreTheCapturesCounts) {
    std::vector<std::wstring> order;
    std::map<std::wstring, Line> lines;
    ASSERT_TRUE(SettledCounts(order, lines)) << testsupport::Narrow(ClipboardText());
    ASSERT_FALSE(order.empty());
    for (const std::wstring& name : order) {
        SCOPED_TRACE(testsupport::Narrow(name));
        const Line& line = lines[name];
        EXPECT_EQ(line.count, line.sent + line.posted + line.returns);
        unsigned long long named = static_cast<unsigned long long>(RowsNamed(name));
        EXPECT_TRUE(named == line.sent + line.posted || named == line.count) << named << " rows";
        EXPECT_EQ(line.posted, static_cast<unsigned long long>(RowsNamed(name, L"(P) ")));
        EXPECT_EQ(line.returns, line.sent) << "each sent message has its return value";
    }
    const std::wstring sentName = UserMessage(1, 0x401), postedName = UserMessage(2, 0x402);
    ASSERT_EQ(order.front(), sentName) << "the most frequent message comes first";
    const Line& sent = lines[sentName];
    EXPECT_EQ(sent.sent, unsigned(kSends));
    EXPECT_EQ(sent.returns, unsigned(kSends));
    EXPECT_EQ(sent.posted, 0u);
    wchar_t share[32];
    swprintf(share, 32, L"%.1f%%", 100.0 * 2 * kSends / Rows());
    EXPECT_EQ(sent.share, share);
    ASSERT_TRUE(lines.count(postedName));
    EXPECT_EQ(lines[postedName].posted, unsigned(kPosts));
    EXPECT_EQ(lines[postedName].count, unsigned(kPosts));

    // Live: more messages show in the counts without opening the window again.
    for (int i = 0; i < 3; ++i) Ask("post " + Hex() + " 402 0 0");
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(postedName) == kPosts + 3; }, 10000));
    ASSERT_TRUE(SettledCounts(order, lines));
    EXPECT_EQ(lines[postedName].posted, unsigned(kPosts + 3));
}

// A click on the top bar hides its message in the list, through the view's
// filter; the bar stays, grey, and the counts stay the capture's; a second
// click shows it again. The arrow keys and Space do the same to the next bar.
TEST_F(msgviewStatsRun, ClickingABarHidesAndShowsItsMessageInTheList) {
    std::vector<std::wstring> order;
    std::map<std::wstring, Line> lines;
    ASSERT_TRUE(SettledCounts(order, lines));
    ASSERT_GE(order.size(), 2u);
    const std::wstring top = order.front(), second = order[1];
    const int topRows = int(lines[top].count);
    const int topNamed = RowsNamed(top), secondNamed = RowsNamed(second);
    ASSERT_EQ(top, UserMessage(1, 0x401));
    ASSERT_EQ(second, UserMessage(2, 0x402));
    ASSERT_EQ(topRows, 2 * kSends);
    ASSERT_GT(secondNamed, 0);

    // Other windows' clicks and activation reach the helper's window too,
    // so rows keep coming: each check is against the counts of the moment.
    POINT bar;
    ASSERT_TRUE(TopBar(bar));
    ASSERT_TRUE(testsupport::ClickAt(bar));
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(top) == 0; }, 10000));
    ASSERT_TRUE(SettledCounts(order, lines, top)) << "the list shows all but the hidden message";
    EXPECT_EQ(lines[top].count, unsigned(topRows)) << "a hidden message is still counted";
    EXPECT_EQ(RowsNamed(second), secondNamed);
    // It is drawn grey: no bar in the bars' colours shows on its line any more.
    POINT coloured;
    EXPECT_TRUE(PumpUntil([&] { return !TopBar(coloured) || coloured.y > bar.y + 4; }, 5000));

    ASSERT_TRUE(testsupport::ClickAt(bar));
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(top) == topNamed; }, 10000));
    ASSERT_TRUE(SettledCounts(order, lines));

    // The keyboard: the click left the top bar chosen; Down and Space act on the next.
    PostMessageW(window_, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(window_, WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(second) == 0; }, 10000));
    ASSERT_TRUE(SettledCounts(order, lines, second));
    EXPECT_EQ(RowsNamed(top), topNamed);
    PostMessageW(window_, WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_TRUE(PumpUntil([&] { return RowsNamed(second) == secondNamed; }, 10000));
    ASSERT_TRUE(SettledCounts(order, lines));
}
