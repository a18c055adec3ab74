// The packet road's two ends on a real shared mapping, in one process: order
// across the ring's end, counting what does not fit, and noise that never
// reads as a record.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "PacketRoadReader.h"
#include "PacketRoadWriter.h"

namespace {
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
        created = reader.Create(FakeWatcher(test)) && writer.Attach(reader.View(), reader.Event());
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
    ASSERT_TRUE(road.writer.ReserveWithoutCommit(road::kPacketRecord, 100));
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
    enum Damage { kNoiseToRead, kPositionsBackwards, kCommittedButTooLong };
    const Damage cases[] = {kNoiseToRead, kPositionsBackwards, kCommittedButTooLong};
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
        header.reserved = damage == kPositionsBackwards ? 32 : header.read + 128 * road::kRecordAlign;
        if (damage == kCommittedButTooLong) {
            auto* forged = reinterpret_cast<road::RecordHeader*>(road.Ring() + header.read);
            forged->position = header.read;
            forged->length = 1u << 20;
            forged->state = road::kCommitted;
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
