/*
 * Finds the windows a command-line capture watches and checks whether any still exist. Each search
 * hands EnumWindows a pointer to a small record through LPARAM; the callbacks fill it and the
 * public function returns what it holds. Class searches stop at the first match, while process
 * searches visit every top-level window.
 */
#include "CaptureTargets.h"
#include <cwchar>

namespace {
// Shared by both class callbacks: found stays null until a match, and a non-null value is what
// ends the search.
struct ClassSearch {
    const wchar_t* className;
    HWND found;
};

// Keeps windows of this process, such as the capture's own hidden window, out of class searches.
bool IsOwnWindow(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId == GetCurrentProcessId();
}

// A failed GetClassNameW returns 0 and counts as no match. Case is ignored, so "notepad" matches
// "Notepad".
bool HasClass(HWND window, const wchar_t* className) {
    wchar_t name[256] = {};
    return GetClassNameW(window, name, 256) > 0 && _wcsicmp(name, className) == 0;
}

// EnumChildWindows already walks every descendant, so this one callback reaches grandchildren too;
// FALSE stops the walk at the first match.
BOOL CALLBACK FindChildOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    if (!HasClass(window, search->className)) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK FindTopLevelOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    if (IsOwnWindow(window)) return TRUE;
    if (HasClass(window, search->className)) {
        search->found = window;
        return FALSE;
    }
    EnumChildWindows(window, FindChildOfClass, param);
    return search->found ? FALSE : TRUE;
}

struct ProcessWindows {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK AddWindow(HWND window, LPARAM param) {
    reinterpret_cast<ProcessWindows*>(param)->windows.push_back(window);
    return TRUE;
}

// TRUE is returned even after a match, so every top-level window of the process is collected, each
// followed by its descendants.
BOOL CALLBACK AddWindowsOfProcess(HWND window, LPARAM param) {
    auto* process = reinterpret_cast<ProcessWindows*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != process->processId) return TRUE;
    process->windows.push_back(window);
    // All descendants, not only the direct children.
    EnumChildWindows(window, AddWindow, param);
    return TRUE;
}
}  // namespace

HWND FirstWindowOfClass(const wchar_t* className) {
    ClassSearch search = {className, nullptr};
    EnumWindows(FindTopLevelOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> WindowsOfProcess(DWORD processId) {
    ProcessWindows process = {processId, {}};
    EnumWindows(AddWindowsOfProcess, reinterpret_cast<LPARAM>(&process));
    return process.windows;
}

std::vector<HWND> FindTargetWindows(const CaptureTarget& target) {
    switch (target.kind) {
    case CaptureTargetKind::Window:
        // A stale handle fails IsWindow and gives an empty list, which the caller reports as
        // target not found.
        if (IsWindow(target.window)) return {target.window};
        return {};
    case CaptureTargetKind::Class:
        if (HWND window = FirstWindowOfClass(target.className.c_str())) return {window};
        return {};
    case CaptureTargetKind::Process: return WindowsOfProcess(target.processId);
    }
    return {};
}

bool AnyWindowLeft(const std::vector<HWND>& windows) {
    for (HWND window : windows) {
        if (IsWindow(window)) return true;
    }
    return false;
}
