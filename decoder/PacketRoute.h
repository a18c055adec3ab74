// Where a process's captured packets go before the watcher window is tried:
// the hook library routes them onto its packet road.
#pragma once
#include <windows.h>
#include <cstddef>

class PacketRoute {
public:
    // True when the packet was taken (sent, or dropped and counted); false
    // sends it to the watcher window instead.
    virtual bool Deliver(HWND window, const BYTE* bytes, size_t size) = 0;
    // The tag of the window's watch, for its packets (0 for none).
    virtual uint32_t WatchTag(HWND window) = 0;

protected:
    ~PacketRoute() = default;
};
