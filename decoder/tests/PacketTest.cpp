/*
 * Checks the captured-message packet. A packet is a fixed CapturedMessagePacket header followed by
 * stringCount null-terminated UTF-16 strings: the message name first, then its lines.
 * BuildCapturedPacket writes one from PacketFields. ReadCapturedPacket parses bytes back into a
 * CapturedPacket, reports Complete, Damaged or Dropped, and keeps whatever strings it could read.
 * Malformed packets are read from guarded pages, and a last test checks the precise clock that
 * supplies the microseconds.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "GuardedPages.h"
#include "PacketReader.h"
#include "PacketWriter.h"
#include "PreciseClock.h"

namespace {
PacketFields SampleFields() {
    PacketFields fields;
    // A negative 32-bit value is sign-extended into the handle. The header keeps 32 bits, so it
    // stores 0xFFFF1234 and reads back to the same HWND.
    fields.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(0xFFFF1234u)));
    fields.known = true;
    fields.message = WM_SIZE;
    fields.wParam = 2;
    // An lParam near the top of its range shows that the full pointer width survives the round
    // trip.
    fields.lParam = static_cast<LPARAM>(~static_cast<ULONG_PTR>(0) - 5);
    fields.result = 0x77;
    fields.time = {2026, 12, 6, 12, 9, 44, 12, 345};
    fields.microsecond = 678;
    fields.groupMask = 0x21;
    fields.family = 1;
    fields.isReturn = true;
    fields.posted = false;
    return fields;
}

std::vector<std::wstring> LinesOf(const CapturedPacket& packet) {
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < packet.LineCount(); ++i) lines.push_back(packet.Line(i));
    return lines;
}

// Bytes of a header with the given string count, followed by raw string bytes.
std::vector<BYTE> RawPacket(uint32_t stringCount, const std::string& stringBytes) {
    // Zeroing the header leaves every unset field at 0, the microseconds included.
    CapturedMessagePacket header = {};
    header.window = 0x4242;
    header.message = WM_MOVE;
    header.stringCount = stringCount;
    std::vector<BYTE> bytes(sizeof header + stringBytes.size());
    memcpy(bytes.data(), &header, sizeof header);
    memcpy(bytes.data() + sizeof header, stringBytes.data(), stringBytes.size());
    return bytes;
}

std::string Utf16(const std::wstring& text, bool terminated = true) {
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), text.size() * sizeof(wchar_t));
    // Two zero bytes form the UTF-16 terminator; leaving them off builds an unterminated string.
    if (terminated) bytes.append(2, '\0');
    return bytes;
}
}  // namespace

TEST(CapturedPacket, RoundTripKeepsEveryField) {
    // sizeof counts all three lines and every terminator, the literal's own included, as one block
    // handed over with a count of 3.
    const wchar_t lines[] = L"Style: SIZE_MAXIMIZED\0Width: 640\0Height: 480";  // with its own final terminator
    std::vector<BYTE> bytes = BuildCapturedPacket(SampleFields(), L"WM_SIZE", lines, sizeof lines / sizeof *lines, 3);
    // The name's sizeof includes its terminator, so the packet is the header, the name and the
    // lines with nothing added.
    EXPECT_EQ(sizeof(CapturedMessagePacket) + sizeof(L"WM_SIZE") + sizeof lines, bytes.size());

    CapturedPacket packet;
    ASSERT_EQ(PacketReadResult::Complete, ReadCapturedPacket(bytes.data(), bytes.size(), packet));
    PacketFields expected = SampleFields();
    EXPECT_EQ(expected.window, packet.fields.window);
    EXPECT_TRUE(packet.fields.known);
    EXPECT_EQ(expected.message, packet.fields.message);
    EXPECT_EQ(expected.wParam, packet.fields.wParam);
    EXPECT_EQ(expected.lParam, packet.fields.lParam);
    EXPECT_EQ(expected.result, packet.fields.result);
    EXPECT_EQ(0, memcmp(&expected.time, &packet.fields.time, sizeof expected.time));
    EXPECT_EQ(678, packet.fields.microsecond);
    EXPECT_EQ(0x21u, packet.fields.groupMask);
    EXPECT_EQ(1u, packet.fields.family);
    EXPECT_TRUE(packet.fields.isReturn);
    EXPECT_FALSE(packet.fields.posted);
    // Four strings: the name plus three lines.
    EXPECT_EQ(4u, packet.declaredStrings);
    EXPECT_STREQ(L"WM_SIZE", packet.Name());
    EXPECT_EQ((std::vector<std::wstring>{L"Style: SIZE_MAXIMIZED", L"Width: 640", L"Height: 480"}), LinesOf(packet));
}

TEST(CapturedPacket, MessageWithoutLinesHoldsOnlyItsName) {
    std::vector<BYTE> bytes = BuildCapturedPacket(SampleFields(), L"WM_NULL", nullptr, 0, 0);
    EXPECT_EQ(sizeof(CapturedMessagePacket) + sizeof(L"WM_NULL"), bytes.size());
    CapturedMessagePacket header;
    memcpy(&header, bytes.data(), sizeof header);
    // With no lines, only the name is written.
    EXPECT_EQ(1u, header.stringCount);
    EXPECT_EQ(0xFFFF1234u, header.window);
}

TEST(CapturedPacket, MalformedPacketsAreReadWithinTheirBytes) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        PacketReadResult result;
        const wchar_t* name;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"shorter than the header", std::vector<BYTE>(10, 0x41), PacketReadResult::Dropped, L"", {}},
        {"no string count", RawPacket(0, Utf16(L"ignored")), PacketReadResult::Complete, L"", {}},
        {"string count too high", RawPacket(3, Utf16(L"NAME") + Utf16(L"one")), PacketReadResult::Damaged,
         L"NAME", {L"one"}},
        {"count far too high", RawPacket(0xFFFFFFFFu, Utf16(L"N")), PacketReadResult::Damaged, L"N", {}},
        {"header only", RawPacket(2, ""), PacketReadResult::Damaged, L"", {}},
        {"missing terminator", RawPacket(2, Utf16(L"NAME") + Utf16(L"open", false)), PacketReadResult::Damaged,
         L"NAME", {L"open"}},
        {"name without terminator", RawPacket(1, Utf16(L"NAM", false)), PacketReadResult::Damaged, L"NAM", {}},
        {"odd byte count", RawPacket(1, Utf16(L"AB") + "x"), PacketReadResult::Damaged, L"AB", {}},
        {"extra strings ignored", RawPacket(1, Utf16(L"A") + Utf16(L"B")), PacketReadResult::Complete, L"A", {}},
    };
    // A declared count above what the bytes hold yields Damaged but keeps the strings found, even
    // for 0xFFFFFFFF; a count of 0 is Complete with an empty name. A stray odd byte after the last
    // string is Damaged, while whole extra strings are simply ignored.
    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    for (const Case& c : cases) {
        // Each case is read from its copy in the guarded pages with its exact length, never from
        // the vector.
        const BYTE* placed = pages.PlaceAtEnd(c.bytes.data(), c.bytes.size());
        CapturedPacket packet;
        EXPECT_EQ(c.result, ReadCapturedPacket(placed, c.bytes.size(), packet)) << c.what;
        EXPECT_STREQ(c.name, packet.Name()) << c.what;
        EXPECT_EQ(c.lines, LinesOf(packet)) << c.what;
    }
}

TEST(CapturedPacket, OnlyDataOneIsAPacket) {
    COPYDATASTRUCT packet = {CAPTURE_PACKET_DATA, 0, nullptr}, other = {2, 0, nullptr};
    EXPECT_TRUE(IsCapturedPacketData(&packet));
    EXPECT_FALSE(IsCapturedPacketData(&other));
    // Only a dwData equal to CAPTURE_PACKET_DATA counts, and a null pointer is refused.
    EXPECT_FALSE(IsCapturedPacketData(nullptr));
}

// Microseconds travel in two spare bytes after isReturn: a writer that knows
// none leaves 0 there, and a value no millisecond holds is read as 0.
TEST(CapturedPacket, MicrosecondsOutsideAMillisecondReadAsNone) {
    for (WORD stored : {WORD(0), WORD(999), WORD(1000), WORD(0xFFFF)}) {
        std::vector<BYTE> bytes = RawPacket(1, Utf16(L"WM_MOVE"));
        CapturedMessagePacket header;
        memcpy(&header, bytes.data(), sizeof header);
        header.microsecond[0] = static_cast<uint8_t>(stored);
        // Low byte first, then high: 999 is kept, while 1000 and 0xFFFF are read as 0.
        header.microsecond[1] = static_cast<uint8_t>(stored >> 8);
        memcpy(bytes.data(), &header, sizeof header);
        CapturedPacket packet;
        ASSERT_EQ(PacketReadResult::Complete, ReadCapturedPacket(bytes.data(), bytes.size(), packet));
        EXPECT_EQ(stored < 1000 ? stored : 0, packet.fields.microsecond) << stored;
    }
}

TEST(PreciseClock, SplitsAFileTimeToTheMicrosecondAndKeepsUpWithTheSystemTime) {
    // 2026-12-06 12:09:44.345678 UTC, plus 9 units of 100 ns that no field keeps.
    SYSTEMTIME whole = {2026, 12, 0, 6, 12, 9, 44, 345};
    FILETIME base;
    ASSERT_TRUE(SystemTimeToFileTime(&whole, &base));
    // 6789 units of 100 ns are 678 microseconds plus 9 units; the 345 milliseconds stay in the
    // SYSTEMTIME.
    uint64_t value = (static_cast<uint64_t>(base.dwHighDateTime) << 32 | base.dwLowDateTime) + 6789;
    SYSTEMTIME time;
    WORD microsecond = 0;
    SplitFileTime(value, time, microsecond);
    EXPECT_EQ(2026, time.wYear);
    EXPECT_EQ(44, time.wSecond);
    EXPECT_EQ(345, time.wMilliseconds);
    EXPECT_EQ(678, microsecond);

    // Read twice in a row, the precise time moves on by little and stays by the system's.
    SYSTEMTIME first, second, system;
    WORD firstMicro = 0, secondMicro = 0;
    PreciseUtcNow(first, firstMicro);
    PreciseUtcNow(second, secondMicro);
    GetSystemTime(&system);
    // FILETIME counts 100 ns units, so dividing by 10 gives microseconds, to which the separate
    // microsecond value is added.
    auto micro = [](const SYSTEMTIME& t, WORD us) {
        FILETIME f;
        SystemTimeToFileTime(&t, &f);
        return static_cast<long long>((static_cast<uint64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 10) + us;
    };
    long long step = micro(second, secondMicro) - micro(first, firstMicro);
    EXPECT_GE(step, 0);
    // Two back-to-back reads must not go backwards and must differ by under 100 ms, and the second
    // must lie within 200 ms of GetSystemTime.
    EXPECT_LT(step, 100000);
    EXPECT_LT(std::llabs(micro(system, 0) - micro(second, secondMicro)), 200000);
}
