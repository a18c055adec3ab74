// What counts as a match of a find in a record, and the order in which a
// search visits rows: records made from packets as the watcher makes them.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "MessageFind.h"
#include "PacketWriter.h"

namespace {
// A record named `name` whose lines are `lines` split at '|'.
std::unique_ptr<MessageRecord> Record(const wchar_t* name, std::wstring lines) {
    // An empty string gives no lines; otherwise there is one line plus one per '|', and each '|'
    // becomes a NUL. For example, "Width: 100|Height: 50" gives a count of 2 and the text "Width:
    // 100\0Height: 50".
    UINT count = lines.empty() ? 0 : 1;
    for (wchar_t& unit : lines)
        if (unit == L'|') unit = 0, ++count;
    // The length passed is size() + 1, so the terminator of the last line goes into the packet
    // too, and every line ends in a NUL.
    std::vector<BYTE> packet = BuildCapturedPacket(PacketFields(), name, lines.c_str(), lines.size() + 1, count);
    // The record from the packet is owned from here on; a null result leaves an empty pointer,
    // which the ASSERT_TRUE in the loop catches.
    return std::unique_ptr<MessageRecord>(MessageRecordFromPacket(packet.data(), packet.size()));
}
}  // namespace

TEST(msgviewFind, MatchesNamesAndLinesWithCaseAndWholeWord) {
    typedef RecordMatcher::Where Where;
    struct Case {
        const wchar_t* name;
        const wchar_t* lines;
        FindQuery query;
        Where expected;
    } cases[] = {
        {L"WM_SIZE", L"Width: 100|Height: 50", {L"wm_size"}, Where::kName},
        {L"WM_SIZE", L"Width: 100|Height: 50", {L"wm_size", true}, Where::kNowhere},
        {L"WM_SIZE", L"Width: 100|Height: 50", {L"height: 5"}, Where::kLines},
        {L"WM_SIZE", L"Width: 100|Height: 50", {L"100Height"}, Where::kNowhere},  // never across lines
        {L"WM_SETTEXT", L"Text: alphabet soup", {L"alpha", false, true}, Where::kNowhere},
        {L"WM_SETTEXT", L"Text: alphabet soup|alpha", {L"alpha", false, true}, Where::kLines},
        {L"WM_SETTEXT", L"alpha_beta|x alpha", {L"alpha", false, true}, Where::kLines},
        {L"WM_SETTEXT", L"alpha_beta", {L"alpha", false, true}, Where::kNowhere},
        {L"WM_SETTEXT", L"Text: Alpha", {L"ALPHA", true}, Where::kNowhere},
        {L"WM_SETTEXT", L"Text: Alpha", {L"Alpha", true, true}, Where::kLines},
        {L"WM_SETTEXT", L"Text: aaab", {L"aab"}, Where::kLines},
        {L"WM_NULL", L"", {L"null"}, Where::kName},
        {L"WM_NULL", L"", {L""}, Where::kNowhere},
    };
    // Each case gets a fresh record and a fresh matcher, so no case depends on state left by an
    // earlier one.
    for (const Case& c : cases) {
        std::unique_ptr<MessageRecord> record = Record(c.name, c.lines);
        ASSERT_TRUE(record);
        RecordMatcher matcher(c.query);
        std::wstring what = std::wstring(c.name) + L" / " + c.lines + L" / " + c.query.text;
        EXPECT_EQ(matcher.Match(*record), c.expected) << std::string(what.begin(), what.end());
    }
}

// Five rows, the text in rows 1 and 4 only.
TEST(msgviewFind, SearchGoesFromTheSelectionAndPassesTheEnds) {
    std::vector<std::unique_ptr<MessageRecord>> owned;
    std::vector<MessageRecord*> rows;
    // The rows are 0 "a", 1 "needle", 2 "b", 3 "c" and 4 "a needle", all under one message name,
    // so only a match in the lines can find them.
    for (const wchar_t* line : {L"a", L"needle", L"b", L"c", L"a needle"}) {
        owned.push_back(Record(L"WM_TIMER", line));
        rows.push_back(owned.back().get());
    }
    struct Case {
        int selection;
        FindDirection direction;
        int found;
        bool wrapped;
    } cases[] = {
        {2, FindDirection::kDown, 4, false}, {4, FindDirection::kDown, 1, true}, {-1, FindDirection::kDown, 1, false},
        {2, FindDirection::kUp, 1, false},   {1, FindDirection::kUp, 4, true},   {-1, FindDirection::kUp, 4, false},
    };
    // With an endless deadline, one Continue call has to reach the outcome, and the test expects
    // no later slice.
    const ChunkDeadline endless(INFINITE);
    for (const Case& c : cases) {
        FindRequest request;
        // The query is upper case with match case off. Down from 4 passes the end onto 1
        // (wrapped), while -1 starts at row 0 and reaches 1 without wrapping.
        request.query.text = L"NEEDLE";
        request.direction = c.direction;
        RowSearch search(request, c.selection, rows.size(), 7);
        EXPECT_EQ(search.Continue(rows, 7, endless), RowSearch::Outcome::kFound) << c.selection;
        EXPECT_EQ(search.FoundRow(), c.found) << c.selection;
        EXPECT_EQ(search.Wrapped(), c.wrapped) << c.selection;
        EXPECT_TRUE(search.FoundInLines());
    }

    FindRequest markAll;
    markAll.query.text = L"needle";
    markAll.action = FindAction::kMarkAll;
    // The search starts at row 3, yet both matching rows, above and below it, get marked.
    RowSearch marking(markAll, 3, rows.size(), 7);
    EXPECT_EQ(marking.Continue(rows, 7, endless), RowSearch::Outcome::kMarked);
    EXPECT_EQ(marking.Marked(), 2u);
    // Marking sets the bookmarked field on the records themselves, and only rows 1 and 4 may have
    // it set.
    for (size_t row = 0; row < rows.size(); ++row) EXPECT_EQ(rows[row]->bookmarked != 0, row == 1 || row == 4) << row;

    // Rows taken away between two slices end the search.
    RowSearch stale(markAll, -1, rows.size(), 7);
    EXPECT_EQ(stale.Continue(rows, 8, endless), RowSearch::Outcome::kStale);
}
