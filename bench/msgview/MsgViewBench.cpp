// Records per second from packet arrival at the watcher window to a row of
// the message list, and the memory each stored record takes, for 100,000 and
// 1,000,000 captured messages. A feeder thread of this process writes the
// packets onto the watcher's packet road, as a hooked process does, so the
// hop between processes does not hide the view's own cost.
#include <windows.h>
#include <psapi.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <thread>
#include <vector>
#include "MessageViewHarness.h"
#include "PacketRoadWriter.h"
#include "PacketWriter.h"
#include "RoadFeed.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Watcher.h"

namespace {
// Committed private memory of this process.
SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const BYTE* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    return total;
}

// The units of the lines below, terminators included.
const size_t kMessageLineUnits = 38, kReturnLineUnits = 19;

// A typical pair: a message with two parameter lines and its return value.
std::vector<BYTE> Packet(HWND target, unsigned index, bool isReturn) {
    PacketFields fields = BenchFields(target, index, isReturn);
    wchar_t lines[64];
    int length = isReturn ? swprintf(lines, 64, L"Return: 0x%08x", 0u)
                          : swprintf(lines, 64, L"wParam: 0x%08x%clParam: 0x%08x", index, 0, 0u);
    return BuildCapturedPacket(fields, isReturn ? L"WM_USER + 1" : L"WM_USER + 1 (0x00000401)", lines, length + 1,
                               isReturn ? 1 : 2);
}

// Committed bytes per record of the records' own blocks, allocated as the
// watcher does for this mix, with nothing else: what storing them costs at least.
double RecordBlocksFloor(unsigned records) {
    std::vector<MessageRecord*> blocks;
    blocks.reserve(records);
    SIZE_T before = PrivateBytes();
    for (unsigned index = 0; index < records; ++index)
        blocks.push_back(MessageRecord::WithRoom(index % 2 ? kReturnLineUnits : kMessageLineUnits));
    SIZE_T after = PrivateBytes();
    for (MessageRecord* block : blocks) delete block;
    return double(after - before) / records;
}

struct Figures {
    double recordsPerSecond = 0;
    double bytesPerRecord = 0;
};

Figures Run(unsigned records) {
    MessageViewHarness harness;
    if (!harness.Open()) {
        std::printf("could not open the message view\n");
        return {};
    }
    HWND watcher = WatcherWindow();
    OpenedRoad road(watcher);
    if (!road.Writable()) {
        std::printf("could not open the watcher's packet road\n");
        return {};
    }
    std::atomic<unsigned> roadFull{0};
    HWND target = harness.Target();
    SIZE_T before = PrivateBytes();
    std::atomic<bool> fed{false};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    std::thread feeder([&] {
        for (unsigned index = 0; index < records; ++index) {
            roadFull += WriteWaiting(road.Writer(), Packet(target, index / 2, index % 2 != 0));
        }
        fed = true;
    });
    bool done = testsupport::PumpUntil([&] { return harness.RowCount() >= static_cast<int>(records); }, 3600 * 1000);
    QueryPerformanceCounter(&end);
    feeder.join();
    double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    SIZE_T after = PrivateBytes();
    size_t heap = 0;
    for (MessageRecord* record : harness.Document()->Records()) {
        size_t units = 0;
        for (const wchar_t* line : record->lines) units += wcslen(line) + 1;
        heap += sizeof *record + units * sizeof(wchar_t);
    }
    std::printf("%u records%s: %.2f s, %.0f records/s from packet to list row; "
                "%.0f bytes per stored record (committed memory), %.0f of them in the record itself\n",
                records, done ? "" : " (not all shown)", seconds, records / seconds,
                double(after - before) / records, double(heap) / records);
    std::printf("  the feeder found the road full %u times\n", roadFull.load());
    std::printf("  floor: the same records' blocks alone commit %.0f bytes per record\n", RecordBlocksFloor(records));
    std::fflush(stdout);
    return {records / seconds, double(after - before) / records};
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    Settings::Instance().warnBeforeClearingMessages = false;
    std::vector<unsigned> counts = {100000, 1000000};
    if (argc > 1) counts = {static_cast<unsigned>(std::wcstoul(argv[1], nullptr, 10))};
    Figures last;
    for (unsigned count : counts) last = Run(count);
    std::printf("msgview %u records: %.0f records/s, %.0f bytes/record\n", counts.back(), last.recordsPerSecond,
                last.bytesPerRecord);
    return 0;
}
