#include "PacketRoadReader.h"
#include <cstring>
#include "DiagLog.h"

using namespace road;

namespace {
constexpr DWORD kDamageLogMs = 1000;
// Far more than writers can drop between two looks at their count.
constexpr uint32_t kMostWriterLossesPerLook = 1u << 20;
// How often Drain looks at the clock.
constexpr size_t kClockEvery = 64;

// True when the process has ended; a process this one may not open counts as
// running (it could still finish its record).
bool ProcessEnded(DWORD processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

bool LengthFits(const RecordHeader& record, uint64_t read, uint64_t reserved) {
    return record.length <= kMostPayload && RecordBytes(record.length) <= reserved - read;
}

uint64_t AlignUp(uint64_t position) { return (position + kRecordAlign - 1) / kRecordAlign * kRecordAlign; }
}  // namespace

bool PacketRoadReader::Create(HWND watcherWindow, uint64_t key) {
    Close();
    DWORD ownerProcess = GetCurrentProcessId();
    uint32_t windowBits = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcherWindow));
    wchar_t name[96];
    MappingName(ownerProcess, windowBits, key, name, 96);
    if (!view_.Create(name, kMappingBytes)) {
        DiagLog(L"No packet road; captured messages go by WM_COPYDATA");
        return false;
    }
    EventName(ownerProcess, windowBits, key, name, 96);
    event_ = CreateOwnEvent(name);
    if (!event_) {
        DiagLog(L"No packet road; captured messages go by WM_COPYDATA");
        Close();
        return false;
    }
    header_ = static_cast<RoadHeader*>(view_.View());
    ring_ = reinterpret_cast<BYTE*>(header_) + kHeaderBytes;
    key_ = key;
    WriteHeaderFields();
    read_ = 0;
    givenUp_ = 0;
    writersLostSeen_ = 0;
    writersLost_ = 0;
    damageLogged_ = false;
    damageUnlogged_ = 0;
    payload_.reserve(4096);
    return true;
}

void PacketRoadReader::Close() {
    view_.Close();
    if (event_) CloseHandle(event_);
    header_ = nullptr;
    ring_ = nullptr;
    event_ = nullptr;
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
}

RecordHeader* PacketRoadReader::RecordAt(uint64_t position) const {
    return reinterpret_cast<RecordHeader*>(ring_ + position % kCapacity);
}

bool PacketRoadReader::HasRecords() const {
    return header_ && static_cast<uint64_t>(Read64(&header_->reserved)) != read_;
}

void PacketRoadReader::FollowWriterLosses() const {
    if (!header_) return;
    LONG now = header_->lost;
    uint32_t step = static_cast<uint32_t>(now) - static_cast<uint32_t>(writersLostSeen_);
    writersLostSeen_ = now;
    if (step <= kMostWriterLossesPerLook) writersLost_ += static_cast<LONG>(step);
}

LONG PacketRoadReader::LostTotal() const {
    FollowWriterLosses();
    return header_ ? writersLost_ + givenUp_ : 0;
}

bool PacketRoadReader::PrepareToWait() {
    if (!header_) return true;
    InterlockedExchange(&header_->readerWaiting, 1);
    if (HasRecords() && !stalled_) {
        InterlockedExchange(&header_->readerWaiting, 0);
        return false;
    }
    return true;
}

void PacketRoadReader::MoveReadTo(uint64_t position) {
    read_ = position;
    InterlockedExchange64(&header_->read, static_cast<LONG64>(position));
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
}

// Counts what was given up; one log line a second at most, however often
// another process damages the road.
void PacketRoadReader::NoteDamage(const wchar_t* why, uint32_t records) {
    givenUp_ += static_cast<LONG>(records);
    damageUnlogged_ += records;
    DWORD now = GetTickCount();
    if (damageLogged_ && now - damageLoggedAt_ < kDamageLogMs) return;
    DiagLog(L"Packet road: %s; %u records given up since the last line (%ld in all)", why, damageUnlogged_,
            givenUp_);
    damageLogged_ = true;
    damageLoggedAt_ = now;
    damageUnlogged_ = 0;
}

// Records recognisable between two positions (a header naming its own place),
// at least one: whatever was there was meant as something.
uint32_t PacketRoadReader::RecordsBetween(uint64_t from, uint64_t to) const {
    uint32_t records = 0;
    for (uint64_t at = from; at < to && at - from < kCapacity;) {
        const RecordHeader* record = RecordAt(at);
        if (record->position == at && record->length <= kMostPayload) {
            ++records;
            at += RecordBytes(record->length);
        } else {
            at += kRecordAlign;
        }
    }
    return records ? records : 1;
}

// Clears the states of the skipped records that can be recognised, so that
// none of them reads as committed when the ring comes round again.
void PacketRoadReader::SkipTo(uint64_t to, const wchar_t* why) {
    uint32_t records = RecordsBetween(read_, to);
    for (uint64_t at = read_; at < to; at += kRecordAlign) {
        RecordHeader* record = RecordAt(at);
        if (record->position == at) InterlockedExchange(&record->state, 0);
    }
    MoveReadTo(to);
    NoteDamage(why, records);
}

// Positions no writer of ours can have made: everything in the ring is given
// up, and both positions start again a ring past what the reader had read,
// beyond every room a writer may still hold (a writer that finishes there
// finds the reader past it and drops its record). Only a compare-and-swap
// moves the reserved position, so a reservation made meanwhile is not erased:
// the next step looks again.
void PacketRoadReader::Restart(uint64_t reserved) {
    uint64_t restart = AlignUp(read_) + kCapacity;
    if (static_cast<uint64_t>(InterlockedCompareExchange64(&header_->reserved, static_cast<LONG64>(restart),
                                                           static_cast<LONG64>(reserved))) != reserved)
        return;
    uint32_t records = RecordsBetween(read_, read_ + kCapacity);
    for (uint64_t at = 0; at < kCapacity; at += kRecordAlign) InterlockedExchange(&RecordAt(at)->state, 0);
    MoveReadTo(restart);
    NoteDamage(L"its positions were damaged, it starts again", records);
}

// The next place after `at` where a record header names its own position.
uint64_t PacketRoadReader::NextRecordAfter(uint64_t at, uint64_t end) const {
    for (at += kRecordAlign; at < end; at += kRecordAlign) {
        if (RecordAt(at)->position == at) return at;
    }
    return end;
}

PacketRoadReader::Step PacketRoadReader::GiveUpStalled(uint64_t reserved, const RecordHeader& record) {
    if (stallPosition_ != read_) {
        stallPosition_ = read_;
        stallSince_ = GetTickCount();
    }
    bool headerWritten = record.position == read_ && LengthFits(record, read_, reserved);
    bool writerEnded = headerWritten && ProcessEnded(record.writerProcess);
    bool waitedLongEnough = GetTickCount() - stallSince_ >= kStallLimitMs;
    if (!writerEnded && !waitedLongEnough) {
        stalled_ = true;
        return Step::Stalled;
    }
    // The writer may have finished the record, and ended, since it was
    // looked at: a record finished by now is read, not given up.
    MemoryBarrier();
    const RecordHeader* slot = RecordAt(read_);
    if (slot->state == CommittedMark(read_) && slot->position == read_) return Step::Again;
    uint64_t next = headerWritten ? read_ + RecordBytes(record.length) : NextRecordAfter(read_, reserved);
    SkipTo(next, writerEnded ? L"a record was left unfinished by a process that ended"
                             : L"a record stayed unfinished too long");
    return Step::Skipped;
}

void PacketRoadReader::WriteHeaderFields() {
    header_->capacity = kCapacity;
    header_->headerBytes = kHeaderBytes;
    header_->version = kVersion;
    header_->key = key_;
    MemoryBarrier();
    header_->magic = kMagic;  // writers attach only to a finished header
}

// The fields that tell a writer this is our road: writers that follow the
// watcher later must still find them, whatever another process wrote there.
void PacketRoadReader::RepairHeader() {
    if (header_->magic == kMagic && header_->version == kVersion && header_->capacity == kCapacity &&
        header_->headerBytes == kHeaderBytes && header_->key == key_)
        return;
    WriteHeaderFields();
    NoteDamage(L"its header was written over and is made again", 0);
}

// A record header written past the ring's end lands on the guard page: no
// writer of ours does that, so it is said and the page cleared.
void PacketRoadReader::CheckGuard() {
    auto* guard = reinterpret_cast<volatile uint64_t*>(ring_ + kCapacity);
    if ((guard[0] | guard[1] | guard[2] | guard[3]) == 0) return;
    for (int i = 0; i < 4; ++i) guard[i] = 0;
    NoteDamage(L"something was written past the ring's end", 1);
}

PacketRoadReader::Step PacketRoadReader::Next(const Take& take) {
    uint64_t reserved = static_cast<uint64_t>(Read64(&header_->reserved));
    if (reserved == read_) {
        stalled_ = false;
        return Step::Empty;
    }
    if (!PositionsFit(read_, reserved)) {
        Restart(reserved);
        return Step::Skipped;
    }
    RecordHeader* slot = RecordAt(read_);
    if (slot->state != CommittedMark(read_) || slot->position != read_) {
        RecordHeader seen = *slot;
        return GiveUpStalled(reserved, seen);
    }
    MemoryBarrier();
    RecordHeader record = *slot;
    if (record.position != read_ || !LengthFits(record, read_, reserved)) {
        SkipTo(NextRecordAfter(read_, reserved), L"a record's length did not fit the ring");
        return Step::Skipped;
    }
    payload_.resize(record.length);
    if (record.length) CopyFromRing(ring_, read_ + sizeof(RecordHeader), payload_.data(), record.length);
    uint64_t next = read_ + RecordBytes(record.length);
    if (RecordCheck(record, payload_.data(), record.length) != record.check) {
        SkipTo(next, L"a record failed its check (written over, or not written by us)");
        return Step::Skipped;
    }
    InterlockedExchange(&slot->state, 0);
    MoveReadTo(next);
    take(record, payload_.data(), record.length);
    return Step::Took;
}

size_t PacketRoadReader::Drain(const Take& take, size_t most, DWORD mostMs) {
    if (!header_) return 0;
    RepairHeader();
    CheckGuard();
    FollowWriterLosses();
    // The header's copy of the read position is the writers'; whatever
    // another process wrote there, they see the reader's own again.
    if (static_cast<uint64_t>(Read64(&header_->read)) != read_)
        InterlockedExchange64(&header_->read, static_cast<LONG64>(read_));
    size_t taken = 0;
    DWORD start = GetTickCount();
    for (size_t steps = 0; steps < most; ++steps) {
        Step step = Next(take);
        if (step == Step::Took) ++taken;
        if (step == Step::Empty || step == Step::Stalled) break;
        if (mostMs != INFINITE && steps % kClockEvery == kClockEvery - 1 && GetTickCount() - start >= mostMs) break;
    }
    return taken;
}
