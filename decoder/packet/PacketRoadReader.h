// The reading end of the packet road (see PacketRoadLayout.h): made by the
// watcher, drained by its thread only.
//
// The reader keeps its own read position and trusts nothing else in the road.
// A record reserved but never committed holds the road up until the reader
// gives it up: at once when the process that reserved it has ended, after
// kStallLimitMs when it still runs (a thread killed or stuck in mid-record).
// A record whose check fails is dropped. Positions that no writer of ours can
// have made make the reader give up what the ring holds and start again a
// ring further on. Everything given up is counted; the log says so at most
// once a second.
#pragma once
#include <functional>
#include <vector>
#include "NamedView.h"
#include "PacketRoadLayout.h"

class PacketRoadReader {
public:
    static constexpr DWORD kStallLimitMs = 2000;

    PacketRoadReader() = default;
    ~PacketRoadReader() { Close(); }
    PacketRoadReader(const PacketRoadReader&) = delete;
    PacketRoadReader& operator=(const PacketRoadReader&) = delete;

    // Makes the mapping and event named after this process, its watcher window
    // and the watcher's key, for the user's own processes only; false (with a
    // log line) when they cannot be made or one of them existed already,
    // which this reader then does not trust.
    bool Create(HWND watcherWindow, uint64_t key);
    void Close();
    bool IsOpen() const { return header_ != nullptr; }
    // Set by writers when the reader waits (see PrepareToWait).
    HANDLE Event() const { return event_; }
    HANDLE Mapping() const { return view_.Mapping(); }

    // One committed record, validated: kind, word size, window's earlier
    // losses and the payload bytes (valid during the call only).
    typedef std::function<void(const road::RecordHeader& record, const BYTE* payload, uint32_t length)> Take;
    // Hands over the committed records in order, at most `most` steps and for
    // at most `mostMs` milliseconds; returns how many were taken. Stops at a
    // record still being written (Stalled() then tells).
    size_t Drain(const Take& take, size_t most = ~size_t(0), DWORD mostMs = INFINITE);
    bool Stalled() const { return stalled_; }
    bool HasRecords() const;

    // Before sleeping on Event(): asks writers to set it. False when records
    // came meanwhile (drain instead of sleeping).
    bool PrepareToWait();

    // Records lost on the road since creation: dropped by writers (full ring,
    // damaged positions) and given up by this reader (unfinished, failing
    // their checks, or lost with damaged positions).
    LONG LostTotal() const;
    LONG GivenUp() const { return givenUp_; }

    // The mapped view, for tests that act as a hostile process.
    void* View() const { return header_; }

private:
    // Again: the record at the read position was finished meanwhile; read it.
    enum class Step { Took, Empty, Stalled, Skipped, Again };
    Step Next(const Take& take);
    Step GiveUpStalled(uint64_t reserved, const road::RecordHeader& record);
    void SkipTo(uint64_t to, const wchar_t* why);
    void Restart(uint64_t reserved);
    void MoveReadTo(uint64_t position);
    uint64_t NextRecordAfter(uint64_t at, uint64_t end) const;
    uint32_t RecordsBetween(uint64_t from, uint64_t to) const;
    void NoteDamage(const wchar_t* why, uint32_t records);
    void CheckGuard();
    void WriteHeaderFields();
    void RepairHeader();
    road::RecordHeader* RecordAt(uint64_t position) const;

    NamedView view_;
    HANDLE event_ = nullptr;
    road::RoadHeader* header_ = nullptr;
    BYTE* ring_ = nullptr;
    uint64_t key_ = 0;
    uint64_t read_ = 0;  // the truth; the header's copy is for writers only
    bool stalled_ = false;
    uint64_t stallPosition_ = ~uint64_t(0);
    DWORD stallSince_ = 0;
    LONG givenUp_ = 0;
    // The writers' count of drops lives in the road, where another process can
    // write anything: it is followed by its steps, and a step no writers can
    // have made is not counted.
    void FollowWriterLosses() const;
    mutable LONG writersLostSeen_ = 0;
    mutable LONG writersLost_ = 0;
    // Damage is logged at most once a second, with what was given up meanwhile.
    DWORD damageLoggedAt_ = 0;
    bool damageLogged_ = false;
    uint32_t damageUnlogged_ = 0;
    std::vector<BYTE> payload_;
};
