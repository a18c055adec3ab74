/*
 * Counts captured records per message number and per second of capture time. Add finds or makes a
 * message's line through byMessage_, which maps a number to its index in counts_. That keeps
 * counts_ in first-arrival order while lookups stay direct; Add then bumps one of the three kinds
 * and passes the record's second to CountSecond. ByCount, SharePercent and Text read the totals
 * afterwards. Reset empties the lines, the index map and the strip together, so the map never
 * holds an index past counts_.
 */
#include "MessageStatistics.h"
#include <algorithm>

int64_t MessageStatistics::SecondOf(const MessageTime& time) { return time.MicrosecondsSince1601() / 1000000; }

void MessageStatistics::Add(const MessageRecord& record) {
    // emplace leaves an existing entry as it is; a new number gets the next index, and the line
    // pushed just below fills that index.
    auto known = byMessage_.emplace(record.message, counts_.size());
    if (known.second) {
        counts_.emplace_back();
        counts_.back().message = record.message;
    }
    MessageCount& count = counts_[known.first->second];
    // A line named after a return value takes its message's name once one comes.
    bool namedByReturn = count.sent + count.posted == 0;
    if (count.Total() == 0 || (namedByReturn && !record.isReturn)) count.name = record.name ? record.name : L"";
    if (record.isReturn) ++count.returns;
    else if (record.posted) ++count.posted;
    else ++count.sent;
    ++total_;
    CountSecond(SecondOf(record.time));
}

// Records of several programs can arrive a little out of time order: an
// earlier second than the first grows the strip at its front.
void MessageStatistics::CountSecond(int64_t second) {
    // The first second seen anchors the strip with one empty slot.
    if (perSecond_.empty()) {
        firstSecond_ = second;
        perSecond_.push_back(0);
    }
    if (second < firstSecond_) {
        int64_t grow = firstSecond_ - second;
        // Growing the front would make the strip longer than kMostSeconds.
        if (static_cast<uint64_t>(grow) + perSecond_.size() > kMostSeconds) {
            second = firstSecond_;  // a clock set back by days: counted at the start
        } else {
            perSecond_.insert(perSecond_.begin(), static_cast<size_t>(grow), 0u);
            firstSecond_ = second;
        }
    }
    // Example: with firstSecond_ 1000, a record at second 1005 gives offset 5 and grows the strip
    // to six slots; any offset past kMostSeconds - 1 lands in the last slot.
    uint64_t offset = static_cast<uint64_t>(second - firstSecond_);
    if (offset >= kMostSeconds) offset = kMostSeconds - 1;
    if (offset >= perSecond_.size()) perSecond_.resize(static_cast<size_t>(offset) + 1, 0u);
    ++perSecond_[static_cast<size_t>(offset)];
}

void MessageStatistics::Reset() {
    counts_.clear();
    byMessage_.clear();
    total_ = 0;
    perSecond_.clear();
    firstSecond_ = 0;
}

// The pointers lead into counts_, so they hold only until the next Add or Reset, either of which
// can reallocate or empty it.
std::vector<const MessageCount*> MessageStatistics::ByCount() const {
    std::vector<const MessageCount*> order;
    order.reserve(counts_.size());
    for (const MessageCount& count : counts_) order.push_back(&count);
    std::sort(order.begin(), order.end(), [](const MessageCount* a, const MessageCount* b) {
        if (a->Total() != b->Total()) return a->Total() > b->Total();
        return a->name < b->name;
    });
    return order;
}

double MessageStatistics::SharePercent(const MessageCount& count) const {
    return total_ ? 100.0 * static_cast<double>(count.Total()) / static_cast<double>(total_) : 0.0;
}

uint32_t MessageStatistics::BusiestSecond() const {
    return perSecond_.empty() ? 0 : *std::max_element(perSecond_.begin(), perSecond_.end());
}

// Each line is formatted through WString and appended to one std::wstring, which is turned into a
// WString once at the end.
WString MessageStatistics::Text() const {
    std::wstring text = L"Message\tCount\tShare\tSent\tPosted\tReturns\r\n";
    for (const MessageCount* count : ByCount()) {
        text += count->name;
        text += WString::Formatted(L"\t%llu\t%.1f%%\t%llu\t%llu\t%llu\r\n", count->Total(), SharePercent(*count),
                                   count->sent, count->posted, count->returns)
                    .c_str();
    }
    return WString(text.c_str(), static_cast<int>(text.size()));
}
