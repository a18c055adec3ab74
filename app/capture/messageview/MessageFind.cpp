#include "MessageFind.h"
#include <vector>

namespace {
// The clock is read once per this many rows.
const size_t kRowsBetweenClockReads = 256;

// Every UTF-16 unit as compared: itself, or its lower case. A table read
// costs less per unit than a call per unit, and a search runs over millions.
std::vector<wchar_t> MakeFoldTable(bool lowerCase) {
    std::vector<wchar_t> table(0x10000);
    for (size_t unit = 0; unit < table.size(); ++unit) table[unit] = static_cast<wchar_t>(unit);
    if (lowerCase) CharLowerBuffW(table.data() + 1, static_cast<DWORD>(table.size() - 1));
    return table;
}

const wchar_t* FoldTable(bool matchCase) {
    static const std::vector<wchar_t> same = MakeFoldTable(false);
    static const std::vector<wchar_t> lower = MakeFoldTable(true);
    return matchCase ? same.data() : lower.data();
}

bool IsWordUnit(wchar_t unit) { return unit != 0 && (unit == L'_' || IsCharAlphaNumericW(unit)); }
}  // namespace

RecordMatcher::RecordMatcher(const FindQuery& query)
    : needle_(query.text), wholeWord_(query.wholeWord), fold_(FoldTable(query.matchCase)) {
    for (wchar_t& unit : needle_) unit = fold_[static_cast<unsigned short>(unit)];
}

RecordMatcher::Where RecordMatcher::Match(const MessageRecord& record) {
    if (needle_.empty()) return Where::kNowhere;
    if (record.name != lastName_) {
        auto known = names_.find(record.name);
        lastNameMatched_ = known != names_.end() ? known->second : (names_[record.name] = InText(record.name));
        lastName_ = record.name;
    }
    if (lastNameMatched_) return Where::kName;
    if (!record.lines.empty() && InLines(*record.lines.begin(), record.lines.size())) return Where::kLines;
    return Where::kNowhere;
}

bool RecordMatcher::InText(const wchar_t* text) const { return !needle_.empty() && InLines(text, 1); }

// A match never spans two lines: the query holds no terminator.
bool RecordMatcher::InLines(const wchar_t* first, size_t count) const {
    if (count == 0) return false;
    const wchar_t lead = needle_[0];
    size_t left = count;
    for (const wchar_t* at = first;; ++at) {
        wchar_t unit = *at;
        if (unit == 0) {
            if (--left == 0) return false;
            continue;
        }
        if (fold_[static_cast<unsigned short>(unit)] == lead && MatchesAt(at) &&
            (!wholeWord_ || IsWordBoundary(first, at, needle_.size())))
            return true;
    }
}

// Stops at the text's terminator, which matches no unit of the query.
bool RecordMatcher::MatchesAt(const wchar_t* at) const {
    for (size_t index = 1; index < needle_.size(); ++index)
        if (fold_[static_cast<unsigned short>(at[index])] != needle_[index]) return false;
    return true;
}

bool RecordMatcher::IsWordBoundary(const wchar_t* blockStart, const wchar_t* at, size_t length) const {
    wchar_t before = at == blockStart ? 0 : at[-1];
    return !IsWordUnit(before) && !IsWordUnit(at[length]);
}

RowSearch::RowSearch(const FindRequest& request, int selection, size_t rowCount, uint32_t generation)
    : request_(request), matcher_(request.query), count_(rowCount), generation_(generation) {
    bool up = request.direction == FindDirection::kUp;
    bool selected = selection >= 0 && static_cast<size_t>(selection) < rowCount;
    start_ = selected ? selection : (up ? static_cast<int>(rowCount) : -1);
    if (request.action == FindAction::kMarkAll) start_ = -1;
}

// Find next: from the row after the start to the last, then from the first
// back to the start itself; going up the other way round. Mark all: top down.
int RowSearch::RowAt(size_t distance) const {
    long long step = request_.direction == FindDirection::kUp && request_.action == FindAction::kFindNext ? -1 : 1;
    long long count = static_cast<long long>(count_);
    long long row = (start_ + step * static_cast<long long>(distance)) % count;
    return static_cast<int>(row < 0 ? row + count : row);
}

void RowSearch::Visit(MessageRecord& record, int row) {
    RecordMatcher::Where where = matcher_.Match(record);
    if (where == RecordMatcher::Where::kNowhere) return;
    if (request_.action == FindAction::kMarkAll) {
        record.bookmarked = 1;
        ++marked_;
        return;
    }
    foundRow_ = row;
    foundInLines_ = where == RecordMatcher::Where::kLines;
    bool up = request_.direction == FindDirection::kUp;
    wrapped_ = up ? row >= start_ : row <= start_;
    outcome_ = Outcome::kFound;
}

RowSearch::Outcome RowSearch::Continue(const std::vector<MessageRecord*>& rows, uint32_t generation,
                                       const ChunkDeadline& deadline) {
    if (outcome_ != Outcome::kRunning) return outcome_;
    if (generation != generation_ || rows.size() < count_) return outcome_ = Outcome::kStale;
    while (visited_ < count_) {
        if (visited_ % kRowsBetweenClockReads == kRowsBetweenClockReads - 1 && deadline.Passed()) return outcome_;
        ++visited_;
        int row = RowAt(visited_);
        Visit(*rows[row], row);
        if (outcome_ != Outcome::kRunning) return outcome_;
    }
    return outcome_ = request_.action == FindAction::kMarkAll ? Outcome::kMarked : Outcome::kNotFound;
}
