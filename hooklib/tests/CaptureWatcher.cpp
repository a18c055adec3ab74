// CaptureWatcher: a watcher in a process of its own, so that a test can make
// it hang or kill it while its hooks are installed.
//   watch HWND   -> "ok" (posts the add message to the window)
//   packets      -> how many packets arrived
//   road         -> "PID HWND": this process and its watcher window, which name its packet road
//   hang MS      -> "hanging", then the GUI thread stops pumping for MS milliseconds
//   ping -> "pong", quit -> "bye"
#include "CommandLoop.h"
#include "TestWatcher.h"

namespace {
TestWatcher* g_watcher;

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "watch") {
        PostMessageW(ReadWindow(in), g_watcher->addMessage, 0, 0);
        AnswerLine("ok");
    } else if (verb == "packets") {
        g_watcher->Drain();
        AnswerNumber(g_watcher->packetCount);
    } else if (verb == "road") {
        AnswerLine(std::to_string(GetCurrentProcessId()) + " " +
                   std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(g_watcher->Window()))));
    } else if (verb == "hang") {
        DWORD milliseconds = 0;
        in >> milliseconds;
        AnswerLine("hanging");
        Sleep(milliseconds);
    } else {
        return false;
    }
    return true;
}
}  // namespace

// "--no-road": packets come by WM_COPYDATA only.
int wmain(int argc, wchar_t** argv) {
    TestWatcher watcher;
    watcher.keepPackets = false;
    watcher.useRoad = !(argc > 1 && std::wstring(argv[1]) == L"--no-road");
    if (!watcher.Start()) {
        AnswerLine("failed to start");
        return 1;
    }
    g_watcher = &watcher;
    return RunCommandLoop(Run);
}
