#include "MessageRecord.h"
#include <cstring>
#include "DiagLog.h"

namespace {
// Field offsets of the packet: window handles travel as 32 bits, the message
// parameters and the result as pointer-sized values.
constexpr size_t kParam = sizeof(void*);
constexpr size_t kKnownAt = 4;
constexpr size_t kMessageAt = 8;
constexpr size_t kWParamAt = 12;
constexpr size_t kLParamAt = kWParamAt + kParam;
constexpr size_t kResultAt = kLParamAt + kParam;
constexpr size_t kTimeAt = kResultAt + kParam;
constexpr size_t kGroupAt = kTimeAt + 16;
constexpr size_t kFamilyAt = kGroupAt + 4;
constexpr size_t kIsReturnAt = kFamilyAt + 4;
constexpr size_t kCountAt = kIsReturnAt + 4;
constexpr size_t kPostedAt = kCountAt + 4;
constexpr size_t kHeaderSize = kPostedAt + 4;
static_assert(kHeaderSize == (sizeof(void*) == 8 ? 72 : 60), "captured-message packet header size");

template <typename T>
T Field(const BYTE* bytes, size_t offset) {
    T value;
    memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// Splits the strings area into the name and up to `count - 1` lines, never
// reading past its end; an unterminated last string is cut at the end.
void SplitStrings(MessageRecord& record, UINT count) {
    if (count == 0 || record.text.empty()) return;
    record.text.push_back(L'\0');
    const wchar_t* at = record.text.data();
    const wchar_t* end = record.text.data() + record.text.size() - 1;
    record.name = at;
    at += wcslen(at) + 1;
    for (UINT line = 1; line < count && at < end; ++line) {
        record.lines.push_back(at);
        at += wcslen(at) + 1;
    }
}
}  // namespace

MessageRecord* MessageRecordFromPacket(const void* data, size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    if (!bytes || size < kHeaderSize) {
        DiagLog(L"Captured-message packet of %u bytes is shorter than its header; dropped", static_cast<unsigned>(size));
        return nullptr;
    }
    auto* record = new MessageRecord;
    record->window = reinterpret_cast<HWND>(static_cast<INT_PTR>(Field<INT32>(bytes, 0)));
    record->known = bytes[kKnownAt];
    record->message = Field<UINT32>(bytes, kMessageAt);
    record->wParam = Field<WPARAM>(bytes, kWParamAt);
    record->lParam = Field<LPARAM>(bytes, kLParamAt);
    record->result = Field<LRESULT>(bytes, kResultAt);
    record->time = Field<SYSTEMTIME>(bytes, kTimeAt);
    record->groupMask = Field<UINT32>(bytes, kGroupAt);
    record->family = Field<UINT32>(bytes, kFamilyAt);
    record->isReturn = bytes[kIsReturnAt];
    record->posted = bytes[kPostedAt];
    UINT count = Field<UINT32>(bytes, kCountAt);
    size_t units = (size - kHeaderSize) / sizeof(wchar_t);
    record->text.resize(units);
    if (units) memcpy(record->text.data(), bytes + kHeaderSize, units * sizeof(wchar_t));
    SplitStrings(*record, count);
    return record;
}
