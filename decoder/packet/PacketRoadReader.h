// The reading end of the packet road (see PacketRoadLayout.h): made by the
// watcher, drained by its thread only.
//
// A record reserved but never committed holds the road up until the reader
// gives it up: at once when the process that reserved it has ended, after
// kStallLimitMs when it still runs (a thread killed or stuck in mid-record).
// Damage the reader cannot step over (positions or lengths that do not fit the
// ring) makes it skip everything written so far, with a log line.
#pragma once
#include <functional>
#include <vector>
#include "PacketRoadLayout.h"

class PacketRoadReader {
public:
    static constexpr DWORD kStallLimitMs = 2000;

    PacketRoadReader() = default;
    ~PacketRoadReader() { Close(); }
    PacketRoadReader(const PacketRoadReader&) = delete;
    PacketRoadReader& operator=(const PacketRoadReader&) = delete;

    // Makes the mapping and event named after this process and its watcher
    // window; false (with a log line) when they cannot be made or a mapping
    // of that name exists already, which this reader then does not trust.
    bool Create(HWND watcherWindow);
    void Close();
    bool IsOpen() const { return header_ != nullptr; }
    // Set by writers when the reader waits (see PrepareToWait).
    HANDLE Event() const { return event_; }

    // One committed record, validated: kind, word size, window's earlier
    // losses and the payload bytes (valid during the call only).
    typedef std::function<void(const road::RecordHeader& record, const BYTE* payload, uint32_t length)> Take;
    // Hands over the committed records in order, at most `most` steps; returns
    // how many were taken. Stops at a record still being written (Stalled()
    // then tells).
    size_t Drain(const Take& take, size_t most = ~size_t(0));
    bool Stalled() const { return stalled_; }
    bool HasRecords() const;

    // Before sleeping on Event(): asks writers to set it. False when records
    // came meanwhile (drain instead of sleeping).
    bool PrepareToWait();

    // Records dropped by writers because the ring was full, since creation.
    LONG LostTotal() const;

    // The mapped view, for tests that act as a hostile process.
    void* View() const { return header_; }

private:
    enum class Step { Took, Empty, Stalled, Skipped };
    Step Next(const Take& take);
    Step GiveUpStalled(uint64_t read, uint64_t reserved, const road::RecordHeader& record);
    void SkipTo(uint64_t from, uint64_t to, const wchar_t* why);
    void Restart(uint64_t read, uint64_t reserved);
    uint64_t NextRecordAfter(uint64_t read, uint64_t reserved) const;
    road::RecordHeader* RecordAt(uint64_t position) const;

    HANDLE mapping_ = nullptr;
    HANDLE event_ = nullptr;
    road::RoadHeader* header_ = nullptr;
    BYTE* ring_ = nullptr;
    bool stalled_ = false;
    uint64_t stallPosition_ = ~uint64_t(0);
    DWORD stallSince_ = 0;
    std::vector<BYTE> payload_;
};
