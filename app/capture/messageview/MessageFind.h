// Finding a text in the rows of a message list: in each record's display name
// and in its decoded lines, whether the row shows them or not.
//
// RecordMatcher says whether one record holds the text. A record's name is
// shared by all records of that name, so each distinct name is compared once;
// the lines are each record's own and are scanned as one block.
//
// RowSearch walks the rows in slices, each ended by a deadline, so that a
// capture of a million rows never holds the user's thread for long: the
// caller runs one slice per trip through the message loop until it is done.
// Rows taken away between slices (a rebuild, a clear) end the search.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "ChunkDeadline.h"
#include "MessageRecord.h"

struct FindQuery {
    std::wstring text;
    bool matchCase = false;
    bool wholeWord = false;
};

enum class FindDirection { kDown, kUp };
enum class FindAction { kFindNext, kMarkAll };

struct FindRequest {
    FindQuery query;
    FindDirection direction = FindDirection::kDown;
    FindAction action = FindAction::kFindNext;
};

class RecordMatcher {
public:
    enum class Where { kNowhere, kName, kLines };

    explicit RecordMatcher(const FindQuery& query);
    // Where the record holds the text; the name is looked at first.
    Where Match(const MessageRecord& record);
    // Whether `text` (terminated) holds the query; for tests and names.
    bool InText(const wchar_t* text) const;

private:
    // Units of `count` terminated lines, one after another.
    bool InLines(const wchar_t* first, size_t count) const;
    bool MatchesAt(const wchar_t* at) const;
    bool IsWordBoundary(const wchar_t* blockStart, const wchar_t* at, size_t length) const;

    std::wstring needle_;  // folded when case does not matter
    bool wholeWord_;
    const wchar_t* fold_;  // unit -> unit as compared
    std::unordered_map<const wchar_t*, bool> names_;
    const wchar_t* lastName_ = nullptr;
    bool lastNameMatched_ = false;
};

class RowSearch {
public:
    enum class Outcome { kRunning, kFound, kNotFound, kMarked, kStale };

    // Starts after `selection` (before it going up); -1 starts at the first
    // row going down and at the last row going up. The rows searched are
    // those there now; rows added while the search runs are not searched.
    RowSearch(const FindRequest& request, int selection, size_t rowCount, uint32_t generation);

    // Goes on through `rows` until the search ends or the deadline passes.
    // A different generation means rows were taken away: the search is stale.
    Outcome Continue(const std::vector<MessageRecord*>& rows, uint32_t generation, const ChunkDeadline& deadline);

    Outcome Result() const { return outcome_; }
    const FindRequest& Request() const { return request_; }
    int FoundRow() const { return foundRow_; }
    // The match is in the row's decoded lines, not in its name.
    bool FoundInLines() const { return foundInLines_; }
    // The search went past the last row (first row, going up) to find it.
    bool Wrapped() const { return wrapped_; }
    size_t Marked() const { return marked_; }

private:
    int RowAt(size_t distance) const;
    void Visit(MessageRecord& record, int row);

    FindRequest request_;
    RecordMatcher matcher_;
    int start_;
    size_t count_;
    uint32_t generation_;
    size_t visited_ = 0;
    Outcome outcome_ = Outcome::kRunning;
    int foundRow_ = -1;
    bool foundInLines_ = false;
    bool wrapped_ = false;
    size_t marked_ = 0;
};
