// MessageRecord: one captured message or return value inside Vistrel. It is
// made by the watcher thread from a packet, belongs to its window's capture
// list, and then to the message document that takes it.
#pragma once
#include <windows.h>
#include <vector>

struct MessageRecord {
    BYTE expanded = 0;
    BYTE known = 0;
    HWND window = nullptr;
    UINT message = 0;
    std::vector<const wchar_t*> lines;  // point into text
    const wchar_t* name = L"";          // points into text
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    SYSTEMTIME time = {};
    BYTE isReturn = 0;
    UINT groupMask = 0;
    UINT family = 0;
    BYTE posted = 0;
    size_t number = 0;
    BYTE bookmarked = 0;
    BYTE highlighted = 0;
    std::vector<wchar_t> text;  // the packet's strings, each terminated

    MessageRecord() = default;
    MessageRecord(const MessageRecord&) = delete;
    MessageRecord& operator=(const MessageRecord&) = delete;
};

// A record from the bytes of a packet; null, with a log line, when the bytes
// are too short for a packet header.
MessageRecord* MessageRecordFromPacket(const void* bytes, size_t size);
