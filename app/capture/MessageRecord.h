// MessageRecord: one captured message or return value inside Vistrel. It is
// made by the watcher thread from a packet, belongs to its window's capture
// list, and then to the message document that takes it.
//
// Captures run to millions of records, so a record is one block: the fields,
// then its lines packed right behind them. Its name points into the table of
// names all records share (a window's messages have few distinct names).
#pragma once
#include <windows.h>
#include <cstdint>
#include "PackedLines.h"

// The capture time in eight bytes instead of sixteen and a microsecond
// count: every part of a SYSTEMTIME keeps its name and its whole range of
// valid values, and the microseconds within the millisecond (0..999) fill the
// last ten bits.
struct MessageTime {
    uint32_t wYear : 15, wMonth : 4, wDayOfWeek : 3, wDay : 5, wHour : 5;
    uint32_t wMinute : 6, wSecond : 6, wMilliseconds : 10, microsecond : 10;

    MessageTime& operator=(const SYSTEMTIME& time) {
        wYear = time.wYear;
        wMonth = time.wMonth;
        wDayOfWeek = time.wDayOfWeek;
        wDay = time.wDay;
        wHour = time.wHour;
        wMinute = time.wMinute;
        wSecond = time.wSecond;
        wMilliseconds = time.wMilliseconds;
        microsecond = 0;
        return *this;
    }
    operator SYSTEMTIME() const {
        return SYSTEMTIME{static_cast<WORD>(wYear),   static_cast<WORD>(wMonth),  static_cast<WORD>(wDayOfWeek),
                          static_cast<WORD>(wDay),    static_cast<WORD>(wHour),   static_cast<WORD>(wMinute),
                          static_cast<WORD>(wSecond), static_cast<WORD>(wMilliseconds)};
    }
    WORD Microsecond() const { return static_cast<WORD>(microsecond); }
    // Microseconds since 1601 (the FILETIME epoch); 0 for a date the system
    // does not take.
    long long MicrosecondsSince1601() const;
};
static_assert(sizeof(MessageTime) == 8, "a capture time takes eight bytes");

struct MessageRecord {
    HWND window = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    const wchar_t* name = L"";  // shared by the records of that name, or in this record's block
    MessageTime time = {};
    UINT message = 0;
    UINT groupMask = 0;
    UINT family = 0;
    uint32_t number = 0;
    PackedLines lines;  // in this record's block
    BYTE expanded : 1;
    BYTE known : 1;
    BYTE isReturn : 1;
    BYTE posted : 1;
    BYTE bookmarked : 1;
    BYTE highlighted : 1;

    MessageRecord() : expanded(0), known(0), isReturn(0), posted(0), bookmarked(0), highlighted(0) {}
    MessageRecord(const MessageRecord&) = delete;
    MessageRecord& operator=(const MessageRecord&) = delete;

    // A record with room for `lineUnits` units of lines behind it; delete frees both.
    static MessageRecord* WithRoom(size_t lineUnits);
    wchar_t* Room() { return reinterpret_cast<wchar_t*>(this + 1); }
    static void operator delete(void* block) { ::operator delete(block); }
};

// A record from the bytes of a packet; null, with a log line, when the bytes
// are too short for a packet header.
MessageRecord* MessageRecordFromPacket(const void* bytes, size_t size);

// The one shared copy of a name, kept for the program's life; null when the
// name is new and the table of names is full.
const wchar_t* SharedName(const wchar_t* name);
