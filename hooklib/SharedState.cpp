#include "SharedState.h"
#include "CMessageDecoder.h"
#include "RoadToWatcher.h"
#include "WatchTable.h"

// Zero in the file; every copy of the library on the desktop sees the same bytes.
__attribute__((section(".VLHook_"), shared)) SharedHookState g_shared = {0, 0, 0, 0, 0, 0, 0, 0};

volatile LONG g_activeCount;
HMODULE g_module;

namespace {
// Built before the entry point runs, destroyed after its detach code.
CMessageDecoder g_decoder;
WatchTable g_watches;

// Packets go onto the road to the current watcher while it has one.
class RoadRoute : public PacketRoute {
public:
    RoadRoute() { g_decoder.SetRoute(this); }
    bool Deliver(HWND window, const BYTE* bytes, size_t size) override {
        return Road().SendPacket(window, bytes, static_cast<uint32_t>(size));
    }
    uint32_t WatchTag(HWND window) override { return g_watches.TagOf(window); }
};
RoadRoute g_roadRoute;
}  // namespace

CMessageDecoder& Decoder() { return g_decoder; }

WatchTable& Watches() { return g_watches; }

void ShareWatcherWindow(HWND watcher) {
    g_shared.watcherWindow = HandleField(watcher);
    DWORD processId = 0;
    if (watcher) GetWindowThreadProcessId(watcher, &processId);
    g_shared.watcherProcessId = static_cast<LONG>(processId);
    g_decoder.SetDestination(watcher);
}
