// CaptureWatcher: a watcher in a process of its own, so that a test can make
// it hang or kill it while its hooks are installed.
//   watch HWND   -> "ok" (posts the add message to the window)
//   packets      -> how many packets arrived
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
        AnswerNumber(g_watcher->packetCount);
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

int wmain() {
    TestWatcher watcher;
    watcher.keepPackets = false;
    if (!watcher.Start()) {
        AnswerLine("failed to start");
        return 1;
    }
    g_watcher = &watcher;
    return RunCommandLoop(Run);
}
