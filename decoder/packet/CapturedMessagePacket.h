// The captured-message packet: the one record that crosses from a hooked
// process to the watcher, as the data of a WM_COPYDATA message.
//
// Field order is fixed and there is no padding. In a 32-bit build wParam,
// lParam and result take 4 bytes each (a 60-byte header); a 64-bit build widens
// them to 8 bytes (a 72-byte header) and every later field moves 12 bytes on.
// The window handle stays 32 bits: window handles fit, and are widened by sign
// extension when read. After the header come the strings, each UTF-16LE and
// terminated: the display name first, then the text lines.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

constexpr ULONG_PTR CAPTURE_PACKET_DATA = 1;  // COPYDATASTRUCT::dwData of a packet

#pragma pack(push, 1)
template <typename Word>
struct PacketHeaderLayout {
    uint32_t window;
    uint8_t known;
    uint8_t watchTag[3];  // the watch this packet belongs to, 24 bits little-endian; 0 for none
    uint32_t message;
    Word wParam;
    Word lParam;
    Word result;
    SYSTEMTIME time;  // UTC
    uint32_t groupMask;
    uint32_t family;
    uint8_t isReturn;
    uint8_t microsecond[2];  // within the time's millisecond, 0..999, little-endian
    uint8_t reserved2;
    uint32_t stringCount;
    uint8_t posted;
    uint8_t reserved3[3];
};
#pragma pack(pop)

typedef PacketHeaderLayout<uint32_t> PacketHeader32;
typedef PacketHeaderLayout<uint64_t> PacketHeader64;
// The layout of this build.
typedef PacketHeaderLayout<ULONG_PTR> CapturedMessagePacket;

static_assert(sizeof(SYSTEMTIME) == 16, "the time is eight 16-bit fields");
static_assert(offsetof(PacketHeader32, known) == 4 && offsetof(PacketHeader32, message) == 8 &&
                  offsetof(PacketHeader32, wParam) == 12 && offsetof(PacketHeader32, lParam) == 16 &&
                  offsetof(PacketHeader32, result) == 20 && offsetof(PacketHeader32, time) == 24 &&
                  offsetof(PacketHeader32, groupMask) == 40 && offsetof(PacketHeader32, family) == 44 &&
                  offsetof(PacketHeader32, isReturn) == 48 && offsetof(PacketHeader32, stringCount) == 52 &&
                  offsetof(PacketHeader32, posted) == 56 && sizeof(PacketHeader32) == 60,
              "32-bit packet layout");
static_assert(offsetof(PacketHeader64, known) == 4 && offsetof(PacketHeader64, message) == 8 &&
                  offsetof(PacketHeader64, wParam) == 12 && offsetof(PacketHeader64, lParam) == 20 &&
                  offsetof(PacketHeader64, result) == 28 && offsetof(PacketHeader64, time) == 36 &&
                  offsetof(PacketHeader64, groupMask) == 52 && offsetof(PacketHeader64, family) == 56 &&
                  offsetof(PacketHeader64, isReturn) == 60 && offsetof(PacketHeader64, stringCount) == 64 &&
                  offsetof(PacketHeader64, posted) == 68 && sizeof(PacketHeader64) == 72,
              "64-bit packet layout");

// The header fields as the two sides use them.
struct PacketFields {
    HWND window = nullptr;
    bool known = false;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    SYSTEMTIME time = {};
    WORD microsecond = 0;  // within time's millisecond, 0..999
    UINT groupMask = 0;
    UINT family = 0;
    bool isReturn = false;
    bool posted = false;
    // The watcher's number for one capture of the window (given with the add
    // message): packets of an earlier capture of the same window are told
    // apart from the new one's. 0 when the packet belongs to no tagged watch.
    uint32_t watchTag = 0;
};

// Tags travel in 24 bits.
constexpr uint32_t kWatchTagMask = 0xFFFFFF;
