// One captured-message packet, built as the hook library builds it, sent to a
// watcher window of this process or of a running Vistrel.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "PacketWriter.h"

// True once the watcher answered (within 5 seconds).
inline bool SendCapturedPacket(HWND watcher, const PacketFields& fields, const wchar_t* name,
                               const std::vector<std::wstring>& lines) {
    std::wstring units;
    for (const std::wstring& line : lines) units.append(line.c_str(), line.size() + 1);
    std::vector<BYTE> packet =
        BuildCapturedPacket(fields, name, units.c_str(), units.size(), static_cast<UINT>(lines.size()));
    COPYDATASTRUCT data = {CAPTURE_PACKET_DATA, static_cast<DWORD>(packet.size()), packet.data()};
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(watcher, WM_COPYDATA, reinterpret_cast<WPARAM>(fields.window),
                               reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}
