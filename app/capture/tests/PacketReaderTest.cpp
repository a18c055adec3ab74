// Records made from captured-message packets: header fields, the name and
// lines, and packets that lie about their strings.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "MessageRecord.h"

namespace {
// The width of each of the three parameter fields (wParam, lParam, result): 8 bytes in a 64-bit
// build, 4 in a 32-bit one.
constexpr size_t kParam = sizeof(void*);
// The offsets used by the tests lay the header out as window (0), known (4), message (8), the
// three parameters from 12, SYSTEMTIME, group mask, family, return flag, string count and posted
// flag, so it ends at 48 + 3 * kParam, which is 72 in a 64-bit build.
constexpr size_t kHeader = 48 + 3 * kParam;

// Starts from a zeroed header, so every field a test does not set reads as zero, and appends the
// strings after it.
struct PacketBuilder {
    std::vector<BYTE> bytes = std::vector<BYTE>(kHeader, 0);

    // memcpy writes at any offset without needing alignment, such as an 8-byte WPARAM at offset
    // 12; the offset plus the value's size must stay inside the vector.
    template <typename T>
    void Put(size_t offset, T value) { memcpy(bytes.data() + offset, &value, sizeof value); }

    // The count is written as given, apart from how many strings are appended, so tests can make
    // the two disagree.
    void Strings(const std::vector<std::wstring>& strings, UINT count) {
        Put<UINT32>(40 + 3 * kParam, count);
        for (const std::wstring& text : strings) {
            const BYTE* raw = reinterpret_cast<const BYTE*>(text.c_str());
            // Each string is copied with its terminating null: L"WM_PAINT" adds 9 wide characters,
            // 18 bytes with Windows' 2-byte wchar_t.
            bytes.insert(bytes.end(), raw, raw + (text.size() + 1) * sizeof(wchar_t));
        }
    }
};
}  // namespace

// The count covers the name plus the lines, so 3 gives a name and two lines; expanded and
// bookmarked have no packet field and start at 0.
TEST(PacketReader, TakesEveryHeaderField) {
    PacketBuilder packet;
    packet.Put<INT32>(0, 0x1234);
    packet.bytes[4] = 1;
    packet.Put<UINT32>(8, WM_SIZE);
    packet.Put<WPARAM>(12, 2);
    packet.Put<LPARAM>(12 + kParam, MAKELPARAM(640, 480));
    packet.Put<LRESULT>(12 + 2 * kParam, 77);
    SYSTEMTIME time = {2026, 12, 6, 12, 9, 58, 7, 123};
    packet.Put(12 + 3 * kParam, time);
    packet.Put<UINT32>(28 + 3 * kParam, 0x24);
    packet.Put<UINT32>(32 + 3 * kParam, 5);
    packet.bytes[36 + 3 * kParam] = 1;
    packet.bytes[44 + 3 * kParam] = 1;
    packet.Strings({L"WM_SIZE", L"width 640", L"height 480"}, 3);

    // The caller owns the returned record and deletes it.
    MessageRecord* record = MessageRecordFromPacket(packet.bytes.data(), packet.bytes.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->window, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(record->known, 1);
    EXPECT_EQ(record->message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(record->wParam, 2u);
    EXPECT_EQ(record->lParam, MAKELPARAM(640, 480));
    EXPECT_EQ(record->result, 77);
    EXPECT_EQ(record->time.wSecond, 7);
    EXPECT_EQ(record->time.wMilliseconds, 123);
    EXPECT_EQ(record->groupMask, 0x24u);
    EXPECT_EQ(record->family, 5u);
    EXPECT_EQ(record->isReturn, 1);
    EXPECT_EQ(record->posted, 1);
    EXPECT_STREQ(record->name, L"WM_SIZE");
    ASSERT_EQ(record->lines.size(), 2u);
    EXPECT_STREQ(record->lines[0], L"width 640");
    EXPECT_STREQ(record->lines[1], L"height 480");
    EXPECT_EQ(record->expanded, 0);
    EXPECT_EQ(record->bookmarked, 0);
    delete record;
}

// The 32-bit window value is sign-extended, so -2 reads back as -2 rather than 0xFFFFFFFE.
TEST(PacketReader, NegativeWindowValuesWidenBySignExtension) {
    PacketBuilder packet;
    packet.Put<INT32>(0, -2);
    packet.Strings({L"WM_NULL"}, 1);
    MessageRecord* record = MessageRecordFromPacket(packet.bytes.data(), packet.bytes.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(record->window), -2);
    delete record;
}

TEST(PacketReader, StringsAreReadAsTheCountSaysButNeverPastTheEnd) {
    struct Case {
        const char* what;
        std::vector<std::wstring> strings;
        UINT count;
        const wchar_t* name;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"name only", {L"WM_PAINT"}, 1, L"WM_PAINT", {}},
        {"count 0 gives an empty name", {L"WM_PAINT"}, 0, L"", {}},
        {"count larger than the strings", {L"WM_MOVE", L"x 1"}, 9, L"WM_MOVE", {L"x 1"}},
        {"count smaller than the strings", {L"WM_MOVE", L"x 1", L"y 2"}, 2, L"WM_MOVE", {L"x 1"}},
        {"empty lines are kept", {L"WM_CHAR", L"", L"c"}, 3, L"WM_CHAR", {L"", L"c"}},
    };
    for (const Case& c : cases) {
        PacketBuilder packet;
        packet.Strings(c.strings, c.count);
        MessageRecord* record = MessageRecordFromPacket(packet.bytes.data(), packet.bytes.size());
        // Each message names its case, so a failure shows which packet broke.
        ASSERT_NE(record, nullptr) << c.what;
        EXPECT_STREQ(record->name, c.name) << c.what;
        ASSERT_EQ(record->lines.size(), c.lines.size()) << c.what;
        // Comparing as std::wstring lets empty lines compare like any other line.
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::wstring(record->lines[i]), c.lines[i]) << c.what;
        delete record;
    }
}

TEST(PacketReader, UnterminatedLastStringIsCutAtThePacketEnd) {
    PacketBuilder packet;
    // A count of 2 asks for a second string, but the bytes added below have no terminating null.
    packet.Strings({L"WM_SETTEXT"}, 2);
    const wchar_t tail[] = {L'a', L'b'};
    const BYTE* raw = reinterpret_cast<const BYTE*>(tail);
    packet.bytes.insert(packet.bytes.end(), raw, raw + sizeof tail);
    MessageRecord* record = MessageRecordFromPacket(packet.bytes.data(), packet.bytes.size());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->lines.size(), 1u);
    // Reading stops at the packet's end, so the two characters present become the line.
    EXPECT_STREQ(record->lines[0], L"ab");
    delete record;
}

TEST(PacketReader, PacketShorterThanItsHeaderIsDropped) {
    // One byte short of the header is enough to refuse the packet.
    std::vector<BYTE> bytes(kHeader - 1, 0);
    EXPECT_EQ(MessageRecordFromPacket(bytes.data(), bytes.size()), nullptr);
    // A null packet of length 0 is refused as well.
    EXPECT_EQ(MessageRecordFromPacket(nullptr, 0), nullptr);
}
