#include "PacketRoadReader.h"
#include <vector>
#include "DiagLog.h"

using namespace road;

namespace {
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
}  // namespace

bool PacketRoadReader::Create(HWND watcherWindow) {
    Close();
    DWORD ownerProcess = GetCurrentProcessId();
    uint32_t windowBits = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcherWindow));
    wchar_t name[96];
    MappingName(ownerProcess, windowBits, name, 96);
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingBytes, name);
    if (mapping_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        DiagLog(L"Packet road %s exists already; captured messages go by WM_COPYDATA", name);
        Close();
        return false;
    }
    if (!mapping_) {
        DiagLog(L"Packet road could not be made (error %lu); captured messages go by WM_COPYDATA", GetLastError());
        return false;
    }
    header_ = static_cast<RoadHeader*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kMappingBytes));
    wchar_t eventName[96];
    EventName(ownerProcess, windowBits, eventName, 96);
    event_ = CreateEventW(nullptr, FALSE, FALSE, eventName);
    if (!header_ || !event_) {
        DiagLog(L"Packet road could not be mapped (error %lu); captured messages go by WM_COPYDATA", GetLastError());
        Close();
        return false;
    }
    ring_ = reinterpret_cast<BYTE*>(header_) + kHeaderBytes;
    header_->capacity = kCapacity;
    header_->headerBytes = kHeaderBytes;
    header_->version = kVersion;
    MemoryBarrier();
    header_->magic = kMagic;  // writers attach only to a finished header
    payload_.reserve(4096);
    return true;
}

void PacketRoadReader::Close() {
    if (header_) UnmapViewOfFile(header_);
    if (mapping_) CloseHandle(mapping_);
    if (event_) CloseHandle(event_);
    header_ = nullptr;
    ring_ = nullptr;
    mapping_ = nullptr;
    event_ = nullptr;
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
}

RecordHeader* PacketRoadReader::RecordAt(uint64_t position) const {
    return reinterpret_cast<RecordHeader*>(ring_ + position % kCapacity);
}

bool PacketRoadReader::HasRecords() const {
    return header_ && Read64(&header_->reserved) != Read64(&header_->read);
}

LONG PacketRoadReader::LostTotal() const { return header_ ? header_->lost : 0; }

bool PacketRoadReader::PrepareToWait() {
    if (!header_) return true;
    InterlockedExchange(&header_->readerWaiting, 1);
    if (HasRecords() && !stalled_) {
        InterlockedExchange(&header_->readerWaiting, 0);
        return false;
    }
    return true;
}

// Clears the states of the skipped records that can be recognised, so that
// none of them reads as committed when the ring comes round again.
void PacketRoadReader::SkipTo(uint64_t from, uint64_t to, const wchar_t* why) {
    DiagLog(L"Packet road: %s; %I64u bytes skipped", why, to - from);
    for (uint64_t at = from; at < to; at += kRecordAlign) {
        RecordHeader* record = RecordAt(at);
        if (record->position == at) InterlockedExchange(&record->state, 0);
    }
    InterlockedIncrement(&header_->lost);
    InterlockedExchange64(&header_->read, static_cast<LONG64>(to));
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
}

// Positions no writer of ours can have made: everything in the ring is given
// up and both positions start again past the larger one.
void PacketRoadReader::Restart(uint64_t read, uint64_t reserved) {
    uint64_t restart = ((read > reserved ? read : reserved) + kRecordAlign - 1) / kRecordAlign * kRecordAlign;
    DiagLog(L"Packet road: its positions were damaged (read %I64u, reserved %I64u); it starts again at %I64u", read,
            reserved, restart);
    InterlockedExchange64(&header_->reserved, static_cast<LONG64>(restart));
    InterlockedExchange64(&header_->read, static_cast<LONG64>(restart));
    InterlockedIncrement(&header_->lost);
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
}

// The next place after `read` where a record header names its own position.
uint64_t PacketRoadReader::NextRecordAfter(uint64_t read, uint64_t reserved) const {
    for (uint64_t at = read + kRecordAlign; at < reserved; at += kRecordAlign) {
        if (RecordAt(at)->position == at) return at;
    }
    return reserved;
}

PacketRoadReader::Step PacketRoadReader::GiveUpStalled(uint64_t read, uint64_t reserved, const RecordHeader& record) {
    if (stallPosition_ != read) {
        stallPosition_ = read;
        stallSince_ = GetTickCount();
    }
    bool headerWritten = record.position == read && LengthFits(record, read, reserved);
    bool writerEnded = headerWritten && ProcessEnded(record.writerProcess);
    bool waitedLongEnough = GetTickCount() - stallSince_ >= kStallLimitMs;
    if (!writerEnded && !waitedLongEnough) {
        stalled_ = true;
        return Step::Stalled;
    }
    uint64_t next = headerWritten ? read + RecordBytes(record.length) : NextRecordAfter(read, reserved);
    SkipTo(read, next, writerEnded ? L"a record was left unfinished by a process that ended"
                                   : L"a record stayed unfinished too long");
    return Step::Skipped;
}

PacketRoadReader::Step PacketRoadReader::Next(const Take& take) {
    uint64_t read = static_cast<uint64_t>(Read64(&header_->read));
    uint64_t reserved = static_cast<uint64_t>(Read64(&header_->reserved));
    if (read == reserved) {
        stalled_ = false;
        return Step::Empty;
    }
    if (reserved < read || reserved - read > kCapacity || read % kRecordAlign || reserved % kRecordAlign) {
        Restart(read, reserved);
        return Step::Skipped;
    }
    RecordHeader* slot = RecordAt(read);
    if (slot->state != kCommitted || slot->position != read) {
        RecordHeader seen = *slot;
        return GiveUpStalled(read, reserved, seen);
    }
    MemoryBarrier();
    RecordHeader record = *slot;
    if (record.position != read || !LengthFits(record, read, reserved)) {
        SkipTo(read, reserved, L"a record's length did not fit the ring");
        return Step::Skipped;
    }
    payload_.resize(record.length);
    if (record.length) CopyFromRing(ring_, read + sizeof(RecordHeader), payload_.data(), record.length);
    InterlockedExchange(&slot->state, 0);
    InterlockedExchange64(&header_->read, static_cast<LONG64>(read + RecordBytes(record.length)));
    stalled_ = false;
    stallPosition_ = ~uint64_t(0);
    take(record, payload_.data(), record.length);
    return Step::Took;
}

size_t PacketRoadReader::Drain(const Take& take, size_t most) {
    if (!header_) return 0;
    size_t taken = 0;
    for (size_t steps = 0; steps < most; ++steps) {
        Step step = Next(take);
        if (step == Step::Took) ++taken;
        if (step == Step::Empty || step == Step::Stalled) break;
    }
    return taken;
}
