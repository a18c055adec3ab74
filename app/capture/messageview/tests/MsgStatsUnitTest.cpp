// The counting behind the message view's statistics: per message split into
// sent, posted and return values, shares, the order of the bars, the text
// Ctrl+C copies, and records per second of capture time.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "MessageStatistics.h"

namespace {
enum Kind { kSent, kPosted, kReturn };

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD millisecond = 0) {
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = millisecond;
    return time;
}

// Records as the watcher makes them; names are copied per record, so that two
// records of one name need not share its address.
class Capture {
public:
    MessageRecord& Add(const wchar_t* name, UINT message, Kind kind, const SYSTEMTIME& time) {
        names_.emplace_back(new std::wstring(name));
        records_.emplace_back(new MessageRecord);
        MessageRecord& record = *records_.back();
        record.name = names_.back()->c_str();
        record.message = message;
        record.isReturn = kind == kReturn;
        record.posted = kind == kPosted;
        record.time = time;
        return record;
    }
    std::vector<MessageRecord*> All() const {
        std::vector<MessageRecord*> all;
        for (const auto& record : records_) all.push_back(record.get());
        return all;
    }

private:
    std::vector<std::unique_ptr<std::wstring>> names_;
    std::vector<std::unique_ptr<MessageRecord>> records_;
};

const MessageCount* Named(const MessageStatistics& statistics, const wchar_t* name) {
    for (const MessageCount& count : statistics.Counts())
        if (count.name == name) return &count;
    return nullptr;
}
}  // namespace

TEST(msgviewStatistics, CountsEachMessageBySentPostedAndReturnWithShareAndOrder) {
    Capture capture;
    SYSTEMTIME t = At(2026, 12, 13, 22, 0, 0);
    for (int i = 0; i < 3; ++i) capture.Add(L"WM_SIZE", 5, kSent, t), capture.Add(L"WM_SIZE", 5, kReturn, t);
    for (int i = 0; i < 4; ++i) capture.Add(L"WM_TIMER", 0x113, kPosted, t);
    capture.Add(L"WM_PAINT", 0xF, kPosted, t);
    capture.Add(L"WM_NULL", 0, kSent, t);
    capture.Add(L"WM_NULL", 0, kReturn, t);
    // A return value decoded under a shorter name is its message's, whose
    // name the line takes when the return value came first.
    capture.Add(L"WM_USER + 1", 0x401, kReturn, t);
    capture.Add(L"WM_USER + 1 (0x00000401)", 0x401, kSent, t);

    std::vector<MessageRecord*> all = capture.All();
    MessageStatistics statistics;
    statistics.Add(all.data(), all.size());
    EXPECT_EQ(statistics.Total(), all.size());
    ASSERT_EQ(statistics.Counts().size(), 5u);

    struct Expected {
        const wchar_t* name;
        uint64_t sent, posted, returns;
    } expected[] = {
        {L"WM_SIZE", 3, 0, 3}, {L"WM_TIMER", 0, 4, 0}, {L"WM_NULL", 1, 0, 1},
        {L"WM_USER + 1 (0x00000401)", 1, 0, 1}, {L"WM_PAINT", 0, 1, 0},
    };
    std::vector<const MessageCount*> order = statistics.ByCount();
    ASSERT_EQ(order.size(), 5u);
    for (size_t index = 0; index < order.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(order[index]->name, expected[index].name);  // most first; equal counts by name
        EXPECT_EQ(order[index]->sent, expected[index].sent);
        EXPECT_EQ(order[index]->posted, expected[index].posted);
        EXPECT_EQ(order[index]->returns, expected[index].returns);
    }
    EXPECT_DOUBLE_EQ(statistics.SharePercent(*order[0]), 100.0 * 6 / 15);
    EXPECT_EQ(Named(statistics, L"WM_USER + 1 (0x00000401)")->message, 0x401u);
    EXPECT_EQ(Named(statistics, L"WM_USER + 1"), nullptr);
    EXPECT_EQ(Named(statistics, L"WM_SIZE")->message, 5u);

    EXPECT_STREQ(statistics.Text().c_str(),
                 L"Message\tCount\tShare\tSent\tPosted\tReturns\r\n"
                 L"WM_SIZE\t6\t40.0%\t3\t0\t3\r\n"
                 L"WM_TIMER\t4\t26.7%\t0\t4\t0\r\n"
                 L"WM_NULL\t2\t13.3%\t1\t0\t1\r\n"
                 L"WM_USER + 1 (0x00000401)\t2\t13.3%\t1\t0\t1\r\n"
                 L"WM_PAINT\t1\t6.7%\t0\t1\t0\r\n");

    // Counting in steps, as the window follows a capture, gives the same;
    // after a reset nothing is left.
    MessageStatistics stepwise;
    for (MessageRecord* record : all) stepwise.Add(*record);
    EXPECT_STREQ(stepwise.Text().c_str(), statistics.Text().c_str());
    stepwise.Reset();
    EXPECT_EQ(stepwise.Total(), 0u);
    EXPECT_TRUE(stepwise.Counts().empty());
    EXPECT_TRUE(stepwise.PerSecond().empty());
    EXPECT_STREQ(stepwise.Text().c_str(), L"Message\tCount\tShare\tSent\tPosted\tReturns\r\n");
    EXPECT_EQ(stepwise.SharePercent(*order[0]), 0.0);
}

// Seconds agree with the system's own count across days, months, leap days and years.
TEST(msgviewStatistics, SecondsOfCaptureTimesMatchTheSystemsCount) {
    const SYSTEMTIME times[] = {
        At(1601, 1, 1, 0, 0, 0),      At(1970, 1, 1, 0, 0, 0),      At(2000, 2, 29, 23, 59, 59),
        At(2000, 3, 1, 0, 0, 0),      At(2024, 12, 31, 23, 59, 59), At(2025, 1, 1, 0, 0, 0, 999),
        At(2026, 12, 13, 22, 41, 7),  At(2100, 2, 28, 12, 0, 0),    At(2100, 3, 1, 12, 0, 0),
        At(30827, 12, 31, 23, 59, 59),
    };
    for (const SYSTEMTIME& time : times) {
        SCOPED_TRACE(time.wYear * 10000 + time.wMonth * 100 + time.wDay);
        FILETIME file;
        ASSERT_TRUE(SystemTimeToFileTime(&time, &file));
        uint64_t units = static_cast<uint64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
        MessageTime packed;
        packed = time;
        EXPECT_EQ(MessageStatistics::SecondOf(packed), static_cast<int64_t>(units / 10000000));
    }
}

// One count per second from the earliest record's second; a record earlier
// than the first (another program's clock) grows the strip at its front.
TEST(msgviewStatistics, CountsRecordsPerSecondOfCaptureTime) {
    Capture capture;
    capture.Add(L"A", 1, kSent, At(2026, 12, 31, 23, 59, 58, 10));
    capture.Add(L"A", 1, kSent, At(2026, 12, 31, 23, 59, 58, 990));
    capture.Add(L"A", 1, kReturn, At(2026, 12, 31, 23, 59, 59, 0));
    for (int i = 0; i < 5; ++i) capture.Add(L"B", 2, kPosted, At(2027, 1, 1, 0, 0, 2, 100 * i));
    std::vector<MessageRecord*> all = capture.All();
    MessageStatistics statistics;
    statistics.Add(all.data(), all.size());
    EXPECT_EQ(statistics.PerSecond(), (std::vector<uint32_t>{2, 1, 0, 0, 5}));
    EXPECT_EQ(statistics.BusiestSecond(), 5u);

    Capture late;
    late.Add(L"A", 1, kSent, At(2026, 12, 31, 23, 59, 56, 500));
    statistics.Add(late.All().data(), 1);
    EXPECT_EQ(statistics.PerSecond(), (std::vector<uint32_t>{1, 0, 2, 1, 0, 0, 5}));
    // A clock set a year forward counts into the strip's last second, not into a year of seconds.
    Capture yearLater;
    yearLater.Add(L"A", 1, kSent, At(2027, 12, 1, 0, 0, 0));
    statistics.Add(yearLater.All().data(), 1);
    EXPECT_EQ(statistics.PerSecond().size(), MessageStatistics::kMostSeconds);
    EXPECT_EQ(statistics.PerSecond().back(), 1u);
    EXPECT_EQ(statistics.Total(), 10u);
}
