// The packet road's two ends on a real shared mapping, in one process: order
// across the ring's end, counting what does not fit, noise that never reads as
// a record, and damage that never makes a writer write outside the ring.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>
#include "PacketRoadReader.h"
#include "PacketRoadWriter.h"

namespace {
constexpr uint64_t kKey = 0x5EED0000C0FFEEull;

// Each test names its road after a watcher window value of its own.
HWND FakeWatcher(int test) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7F000 + 16 * test)); }

// Payload `sequence` of a size that varies with it, every byte telling the sequence.
std::vector<BYTE> PayloadOf(uint32_t sequence) {
    std::vector<BYTE> payload(8 + (sequence * 37u) % 3000u, static_cast<BYTE>(sequence));
    memcpy(payload.data(), &sequence, sizeof sequence);
    return payload;
}

bool IsPayloadOf(uint32_t sequence, const BYTE* bytes, uint32_t length) {
    std::vector<BYTE> expected = PayloadOf(sequence);
    return length == expected.size() && memcmp(bytes, expected.data(), length) == 0;
}

// Drains until nothing is left or stalled for longer than the reader's limit.
size_t DrainAll(PacketRoadReader& reader, const PacketRoadReader::Take& take) {
    size_t taken = 0;
    DWORD start = GetTickCount();
    do {
        taken += reader.Drain(take);
        if (reader.Stalled()) Sleep(20);
    } while (reader.Stalled() && GetTickCount() - start < 3 * PacketRoadReader::kStallLimitMs);
    return taken;
}

class RoadPair {
public:
    explicit RoadPair(int test) {
        created = reader.Create(FakeWatcher(test), kKey) && writer.Attach(reader.View(), reader.Event(), kKey);
    }
    road::RoadHeader& Header() { return *static_cast<road::RoadHeader*>(reader.View()); }
    BYTE* Ring() { return static_cast<BYTE*>(reader.View()) + road::kHeaderBytes; }

    PacketRoadReader reader;
    PacketRoadWriter writer;
    bool created = false;
};
}  // namespace

TEST(PacketRoad, KeepsOrderAcrossTheRingsEndAndCountsWhatDoesNotFit) {
    RoadPair road(1);
    ASSERT_TRUE(road.created);
    uint32_t written = 0, expected = 0;
    for (LONG lap = 1; lap <= 3; ++lap) {
        // Until the first record that does not fit: dropped and counted, never waited for.
        while (road.writer.Write(road::kPacketRecord, PayloadOf(written).data(),
                                 static_cast<uint32_t>(PayloadOf(written).size()),
                                 0) == PacketRoadWriter::Outcome::Written)
            ++written;
        EXPECT_EQ(lap, road.reader.LostTotal());
        road.reader.Drain([&](const road::RecordHeader& record, const BYTE* payload, uint32_t length) {
            EXPECT_EQ(road::kPacketRecord, record.kind);
            EXPECT_EQ(sizeof(void*), record.wordSize);
            EXPECT_TRUE(IsPayloadOf(expected, payload, length)) << expected;
            ++expected;
        });
        EXPECT_EQ(written, expected);
        EXPECT_FALSE(road.reader.HasRecords());
    }
    EXPECT_GT(written, 3 * road::kCapacity / 3000u);  // each lap filled the ring
}

TEST(PacketRoad, RecordLeftUnfinishedByALiveWriterIsGivenUpAfterTheLimit) {
    RoadPair road(2);
    ASSERT_TRUE(road.created);
    BYTE unfinished[100] = {};
    PacketRoadWriter::Pending pending;
    ASSERT_TRUE(road.writer.Begin(road::kPacketRecord, unfinished, sizeof unfinished, 0, pending));
    ASSERT_EQ(PacketRoadWriter::Outcome::Written, road.writer.Write(road::kPacketRecord, PayloadOf(7).data(),
                                                                    static_cast<uint32_t>(PayloadOf(7).size()), 0));
    std::vector<uint32_t> taken;
    auto take = [&](const road::RecordHeader&, const BYTE* payload, uint32_t length) {
        uint32_t sequence = 0;
        if (length >= 4) memcpy(&sequence, payload, 4);
        taken.push_back(sequence);
    };
    EXPECT_EQ(0u, road.reader.Drain(take));
    EXPECT_TRUE(road.reader.Stalled());  // this process still runs: the record may yet come
    EXPECT_EQ(1u, DrainAll(road.reader, take));
    EXPECT_EQ(std::vector<uint32_t>{7}, taken);
    EXPECT_EQ(1, road.reader.LostTotal());
}

// Noise as another process could leave it: the reader steps over it, reads
// none of it as a record, and takes the next honest record.
TEST(PacketRoad, NoiseNeverReadsAsARecord) {
    enum Damage { kNoiseToRead, kPositionsOffBoundary, kCommittedButTooLong };
    const Damage cases[] = {kNoiseToRead, kPositionsOffBoundary, kCommittedButTooLong};
    int test = 3;
    for (Damage damage : cases) {
        RoadPair road(test++);
        ASSERT_TRUE(road.created);
        unsigned seed = 12345u + test;
        for (uint32_t at = 0; at < road::kCapacity; ++at) {
            seed = seed * 1103515245u + 12345u;
            road.Ring()[at] = static_cast<BYTE>(seed >> 16);
        }
        road::RoadHeader& header = road.Header();
        header.read = 64 * road::kRecordAlign;
        header.reserved = damage == kPositionsOffBoundary ? 40 : header.read + 128 * road::kRecordAlign;
        if (damage == kCommittedButTooLong) {
            auto* forged = reinterpret_cast<road::RecordHeader*>(road.Ring() + header.read);
            forged->position = header.read;
            forged->length = 1u << 20;
            forged->state = road::CommittedMark(header.read);
        }
        size_t noise = DrainAll(road.reader, [](const road::RecordHeader&, const BYTE*, uint32_t) {});
        EXPECT_EQ(0u, noise) << damage;
        EXPECT_FALSE(road.reader.Stalled()) << damage;
        ASSERT_EQ(PacketRoadWriter::Outcome::Written, road.writer.Write(road::kEventRecord, PayloadOf(3).data(),
                                                                        static_cast<uint32_t>(PayloadOf(3).size()), 0));
        bool honest = false;
        road.reader.Drain([&](const road::RecordHeader& record, const BYTE* payload, uint32_t length) {
            honest = record.kind == road::kEventRecord && IsPayloadOf(3, payload, length);
        });
        EXPECT_TRUE(honest) << damage;
    }
}

namespace {
bool GuardIsClean(RoadPair& road) {
    const BYTE* guard = road.Ring() + road::kCapacity;
    for (uint32_t at = 0; at < road::kGuardBytes; ++at)
        if (guard[at]) return false;
    return true;
}

// Takes every record there is now, checking each against its sequence.
std::vector<uint32_t> TakeSequences(PacketRoadReader& reader) {
    std::vector<uint32_t> taken;
    DrainAll(reader, [&](const road::RecordHeader&, const BYTE* payload, uint32_t length) {
        uint32_t sequence = 0;
        if (length >= 4) memcpy(&sequence, payload, 4);
        EXPECT_TRUE(IsPayloadOf(sequence, payload, length)) << sequence;
        taken.push_back(sequence);
    });
    return taken;
}

PacketRoadWriter::Outcome WriteSequence(PacketRoadWriter& writer, uint32_t sequence) {
    std::vector<BYTE> payload = PayloadOf(sequence);
    return writer.Write(road::kPacketRecord, payload.data(), static_cast<uint32_t>(payload.size()), 0);
}
}  // namespace

// Positions that another process set so that a record would straddle the
// ring's end or leave it: the writer drops the record and writes nothing, the
// reader starts the road again and the next record arrives.
TEST(PacketRoad, DamagedPositionsNeverMakeAWriterWriteOutsideTheRing) {
    struct Case {
        const char* what;
        uint64_t read, reserved;
    };
    const Case cases[] = {
        {"eight bytes short of a lap", 2 * road::kCapacity - 8, 2 * road::kCapacity - 8},
        {"reserved off the boundary", 0, road::kCapacity - 8},
        {"read off the boundary", 8, 8},
        {"more than a ring apart", 0, road::kCapacity + 64},
        {"reserved behind read", 4096, 1024},
    };
    int test = 20;
    for (const Case& damage : cases) {
        RoadPair road(test++);
        ASSERT_TRUE(road.created);
        ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 1));
        EXPECT_EQ(std::vector<uint32_t>{1}, TakeSequences(road.reader));
        road.Header().read = static_cast<LONG64>(damage.read);
        road.Header().reserved = static_cast<LONG64>(damage.reserved);
        for (uint32_t sequence = 100; sequence < 120; ++sequence)
            EXPECT_EQ(PacketRoadWriter::Outcome::Dropped, WriteSequence(road.writer, sequence)) << damage.what;
        EXPECT_TRUE(GuardIsClean(road)) << damage.what;
        EXPECT_TRUE(TakeSequences(road.reader).empty()) << damage.what;
        EXPECT_GE(road.reader.LostTotal(), 20) << damage.what;
        ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 2)) << damage.what;
        EXPECT_EQ(std::vector<uint32_t>{2}, TakeSequences(road.reader)) << damage.what;
    }
}

// Bytes of an earlier lap at a record boundary may spell anything, also the
// committed mark of the record about to be written there: it still counts
// only once its own writer commits it.
TEST(PacketRoad, StaleBytesAtABoundaryNeverCommitARecordBeingWritten) {
    RoadPair road(30);
    ASSERT_TRUE(road.created);
    uint64_t next = static_cast<uint64_t>(road.Header().reserved);
    auto* slot = reinterpret_cast<road::RecordHeader*>(road.Ring() + next % road::kCapacity);
    slot->state = road::CommittedMark(next);
    std::vector<BYTE> payload = PayloadOf(5);
    PacketRoadWriter::Pending pending;
    ASSERT_TRUE(road.writer.Begin(road::kPacketRecord, payload.data(), static_cast<uint32_t>(payload.size()), 0,
                                  pending));
    EXPECT_EQ(0u, road.reader.Drain([](const road::RecordHeader&, const BYTE*, uint32_t) {}));
    EXPECT_TRUE(road.reader.Stalled());
    // A committed mark forged before the payload is there fails the record's check.
    slot->state = road::CommittedMark(next);
    EXPECT_EQ(0u, road.reader.Drain([](const road::RecordHeader&, const BYTE*, uint32_t) {}));
    EXPECT_EQ(1, road.reader.GivenUp());
    ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 6));
    EXPECT_EQ(std::vector<uint32_t>{6}, TakeSequences(road.reader));
}

// A record changed after its commit (a late writer's payload landing on it)
// fails its check: dropped and counted, never taken.
TEST(PacketRoad, RecordWrittenOverAfterItsCommitIsDroppedAndCounted) {
    RoadPair road(31);
    ASSERT_TRUE(road.created);
    uint64_t victim = static_cast<uint64_t>(road.Header().reserved);
    ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 7));
    ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 8));
    road.Ring()[victim % road::kCapacity + sizeof(road::RecordHeader) + 40] ^= 0x5A;
    EXPECT_EQ(std::vector<uint32_t>{8}, TakeSequences(road.reader));
    EXPECT_EQ(1, road.reader.LostTotal());
}

// A writer frozen between reserving and finishing (a debugger's break) past
// the stall limit: the reader gives its record up, the ring comes round, and
// the late finish writes nothing over the record now in its place.
TEST(PacketRoad, WriterFrozenPastTheStallLimitCannotSpoilWhatComesAfter) {
    RoadPair road(32);
    ASSERT_TRUE(road.created);
    std::vector<BYTE> frozenPayload(1024, 0xEE);
    PacketRoadWriter::Pending frozen;
    ASSERT_TRUE(road.writer.Begin(road::kPacketRecord, frozenPayload.data(), 1024, 0, frozen));
    EXPECT_TRUE(TakeSequences(road.reader).empty());  // given up after the limit
    EXPECT_EQ(1, road.reader.GivenUp());
    // Fill a lap, so that the next record lies where the frozen one was.
    uint32_t sequence = 1000;
    while (static_cast<uint64_t>(road.Header().reserved) < frozen.position + road::kCapacity) {
        uint64_t left = frozen.position + road::kCapacity - static_cast<uint64_t>(road.Header().reserved);
        std::vector<BYTE> payload = PayloadOf(sequence);
        if (road::RecordBytes(static_cast<uint32_t>(payload.size())) > left) {
            payload.resize(static_cast<size_t>(left - sizeof(road::RecordHeader)));
            memcpy(payload.data(), &sequence, 4);
        }
        ASSERT_EQ(PacketRoadWriter::Outcome::Written,
                  road.writer.Write(road::kEventRecord, payload.data(), static_cast<uint32_t>(payload.size()), 0));
        road.reader.Drain([](const road::RecordHeader&, const BYTE*, uint32_t) {});
        ++sequence;
    }
    ASSERT_EQ(frozen.position + road::kCapacity, static_cast<uint64_t>(road.Header().reserved));
    ASSERT_EQ(PacketRoadWriter::Outcome::Written, WriteSequence(road.writer, 9));
    EXPECT_EQ(PacketRoadWriter::Outcome::Dropped, road.writer.Finish(frozen, frozenPayload.data()));
    EXPECT_EQ(std::vector<uint32_t>{9}, TakeSequences(road.reader));
}

// Writers on four threads while a fifth keeps damaging the positions and the
// reader keeps starting the road again: no record is taken twice or spoilt.
TEST(PacketRoad, RestartsUnderConcurrentWritersNeverHandOutOverlappingRoom) {
    RoadPair road(33);
    ASSERT_TRUE(road.created);
    constexpr uint32_t kThreads = 4, kEach = 20000;
    std::atomic<bool> writing{true};
    std::atomic<uint32_t> finished{0};
    std::vector<std::thread> writers;
    for (uint32_t thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([&, thread] {
            for (uint32_t i = 0; i < kEach; ++i) WriteSequence(road.writer, thread * kEach + i);
            ++finished;
        });
    }
    std::thread hostile([&] {
        while (writing) {
            Sleep(1);
            InterlockedExchange64(&road.Header().reserved, road::Read64(&road.Header().reserved) + 8);
        }
    });
    std::vector<bool> seen(kThreads * kEach);
    size_t taken = 0;
    auto take = [&](const road::RecordHeader&, const BYTE* payload, uint32_t length) {
        uint32_t sequence = 0;
        ASSERT_GE(length, 4u);
        memcpy(&sequence, payload, 4);
        ASSERT_LT(sequence, seen.size());
        EXPECT_TRUE(IsPayloadOf(sequence, payload, length)) << sequence;
        EXPECT_FALSE(seen[sequence]) << sequence << " taken twice";
        seen[sequence] = true;
        ++taken;
    };
    while (finished < kThreads) {
        road.reader.Drain(take, ~size_t(0), 5);
        if (road.reader.Stalled()) Sleep(1);
    }
    writing = false;
    hostile.join();
    for (std::thread& writer : writers) writer.join();
    // What the last damage left is repaired by the next drains.
    for (int i = 0; i < 3; ++i) road.reader.Drain(take);
    EXPECT_GT(taken, 0u);
    EXPECT_GT(road.reader.GivenUp(), 0);  // the damage was met
    EXPECT_TRUE(GuardIsClean(road));
}
