// What can be learned about one process with the rights it grants: the facts
// the process view shows. Every field says whether it could be read, so a
// page can show what is known and say what is not.
#pragma once
#include <windows.h>
#include <vector>
#include "WString.h"

struct ProcessThread {
    DWORD id;
    LONG basePriority;
};

struct ProcessWindow {
    HWND window;
    WString className;
    WString text;
    bool visible;
};

struct ProcessFacts {
    DWORD processId = 0;
    WString imagePath;  // empty when it cannot be told
    bool listed = false;  // the system still lists the process
    DWORD parentId = 0;
    WString parentImage;  // the parent's executable file name, when it still runs
    std::vector<ProcessThread> threads;
    LONG basePriority = 0;
    bool running = false;  // known from the handle: still active
    bool exitKnown = false;
    DWORD exitCode = 0;
    bool timesKnown = false;
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    bool memoryKnown = false;
    SIZE_T workingSet = 0, peakWorkingSet = 0, pagefileUsage = 0, peakPagefileUsage = 0;
    DWORD pageFaults = 0;
    std::vector<ProcessWindow> windows;
};

// Opens the process with the least rights that still answer the view's
// questions, stepping down when the process refuses more; null when it
// refuses even the least. `granted` receives the rights that were given.
HANDLE OpenProcessForFacts(DWORD processId, DWORD& granted);

// Gathers the facts through `process` (may be null) and the system's lists.
ProcessFacts GatherProcessFacts(DWORD processId, HANDLE process);
