#include "MessageRecord.h"
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>
#include "PacketReader.h"
#include "PreciseClock.h"

long long MessageTime::MicrosecondsSince1601() const {
    SYSTEMTIME split = *this;
    FILETIME file;
    if (!SystemTimeToFileTime(&split, &file)) return 0;
    return static_cast<long long>(FileTimeUnits(file) / 10) + Microsecond();
}

namespace {
// Names are kept for the program's life. A stream of made-up names (packets
// are written by other processes) must not grow the table without end: past
// kMostNames a new name is not shared, and its record keeps its own copy.
class NameTable {
public:
    static constexpr size_t kMostNames = 65536;

    NameTable() { InitializeCriticalSection(&lock_); }
    // Null when the name is new and the table is full.
    const wchar_t* Find(const wchar_t* name) {
        EnterCriticalSection(&lock_);
        const wchar_t* shared = nullptr;
        try {
            auto found = names_.find(name);
            if (found != names_.end()) {
                shared = found->c_str();
            } else if (names_.size() < kMostNames) {
                shared = names_.insert(name).first->c_str();
            }
        } catch (...) {
            shared = nullptr;  // out of memory: the record keeps its own copy
        }
        LeaveCriticalSection(&lock_);
        return shared;
    }

private:
    CRITICAL_SECTION lock_;
    std::unordered_set<std::wstring> names_;
};

NameTable& Names() {
    static NameTable* table = new NameTable;  // never destroyed: records may outlive static destruction
    return *table;
}

// The most lines a record keeps (the count is 16 bits).
constexpr size_t kMostLines = 0xFFFF;
}  // namespace

const wchar_t* SharedName(const wchar_t* name) { return Names().Find(name ? name : L""); }

static_assert(sizeof(MessageRecord) % sizeof(void*) == 0, "lines start right behind the record, aligned");
static_assert(sizeof(MessageRecord) <= (sizeof(void*) == 8 ? 72 : 52), "a record's fields stay compact");

MessageRecord* MessageRecord::WithRoom(size_t lineUnits) {
    void* block = ::operator new(sizeof(MessageRecord) + lineUnits * sizeof(wchar_t));
    return new (block) MessageRecord;
}

// The packet reader logs what it had to cut; a record is made of whatever it read.
MessageRecord* MessageRecordFromPacket(const void* data, size_t size) {
    CapturedPacket packet;
    if (ReadCapturedPacket(data, size, packet) == PacketReadResult::Dropped) return nullptr;
    size_t lineCount = packet.declaredStrings == 0 ? 0 : packet.LineCount();
    if (lineCount > kMostLines) lineCount = kMostLines;
    size_t lineStart = lineCount ? packet.starts[1] : packet.text.size();
    size_t lineEnd = lineCount < packet.LineCount() ? packet.starts[lineCount + 1] : packet.text.size();
    const wchar_t* shared = packet.declaredStrings == 0 ? L"" : SharedName(packet.Name());
    size_t nameUnits = shared ? 0 : wcslen(packet.Name()) + 1;
    MessageRecord* record = MessageRecord::WithRoom(lineEnd - lineStart + nameUnits);
    const PacketFields& fields = packet.fields;
    record->window = fields.window;
    record->known = fields.known;
    record->message = fields.message;
    record->wParam = fields.wParam;
    record->lParam = fields.lParam;
    record->result = fields.result;
    record->time = fields.time;
    record->time.microsecond = fields.microsecond < 1000 ? fields.microsecond : 0;
    record->groupMask = fields.groupMask;
    record->family = fields.family;
    record->isReturn = fields.isReturn;
    record->posted = fields.posted;
    if (packet.declaredStrings == 0 || packet.starts.empty()) return record;
    wchar_t* room = record->Room();
    if (lineEnd > lineStart) memcpy(room, &packet.text[lineStart], (lineEnd - lineStart) * sizeof(wchar_t));
    record->lines.Set(room, static_cast<uint16_t>(lineCount));
    if (!shared) {
        wchar_t* ownName = room + (lineEnd - lineStart);
        memcpy(ownName, packet.Name(), nameUnits * sizeof(wchar_t));
        shared = ownName;
    }
    record->name = shared;
    return record;
}
