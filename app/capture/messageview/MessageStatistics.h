// MessageStatistics: how often each message came in a capture, split into
// sent, posted and return-value records, and how many records came in each
// second of the capture's time. Records are counted once each, in any order
// and in any number of steps; nothing here draws or knows about windows.
//
// A message is one line of the counts, by its number: its return values are
// often decoded under a shorter name ("WM_USER + 1" for the return of
// "WM_USER + 1 (0x00000401)"), and the line goes by the name the message
// itself came with.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "MessageRecord.h"
#include "WString.h"

struct MessageCount {
    UINT message = 0;
    std::wstring name;  // of the first message, or of the first return value until a message comes
    uint64_t sent = 0;
    uint64_t posted = 0;
    uint64_t returns = 0;
    uint64_t Total() const { return sent + posted + returns; }
};

class MessageStatistics {
public:
    // Seconds of capture time the strip keeps; a record later than that after
    // the first one counts into the last second.
    static constexpr size_t kMostSeconds = 7 * 24 * 3600;

    void Add(const MessageRecord& record);
    void Add(MessageRecord* const* records, size_t count) {
        for (size_t index = 0; index < count; ++index) Add(*records[index]);
    }
    // Forgets everything (the capture was cleared).
    void Reset();

    uint64_t Total() const { return total_; }
    // One line per message, in the order the messages first came.
    const std::vector<MessageCount>& Counts() const { return counts_; }
    // The lines from the most frequent down; equal counts by name.
    std::vector<const MessageCount*> ByCount() const;
    // Share of all records, in percent (0 when nothing was counted).
    double SharePercent(const MessageCount& count) const;

    // Records per second of capture time, from the second of the earliest
    // record on; empty before the first record.
    const std::vector<uint32_t>& PerSecond() const { return perSecond_; }
    uint32_t BusiestSecond() const;

    // The counts as text for the clipboard: a header line, then one
    // tab-separated line per message (name, count, share, sent, posted, returns)
    // in the order of ByCount, lines ended by CR LF.
    WString Text() const;

    // Whole seconds since 1601 of a capture time (UTC as recorded).
    static int64_t SecondOf(const MessageTime& time);

private:
    void CountSecond(int64_t second);

    std::vector<MessageCount> counts_;
    std::unordered_map<UINT, size_t> byMessage_;
    uint64_t total_ = 0;
    std::vector<uint32_t> perSecond_;
    int64_t firstSecond_ = 0;
};
