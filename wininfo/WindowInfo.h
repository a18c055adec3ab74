// WindowInfo: the texts by which the suite describes one window. Safe on
// windows of other processes, hung windows and windows that are destroyed
// while it is bound to them.
#pragma once
#include "WString.h"

// What WindowText gives for a window that did not answer within its time-out.
extern const wchar_t kWindowDidNotRespondText[];

class WindowInfo {
public:
    // Loads the style table from the program's folder if nothing loaded it yet.
    WindowInfo();
    explicit WindowInfo(HWND window);
    virtual ~WindowInfo();

    void SetWindow(HWND window);
    HWND Window() const { return window_; }

    // Cached per binding; empty (and not cached) while the handle is not a window.
    WString ClassName();

    // Asks the window for its text with 100 ms time-outs, so a hung window of
    // another process never holds the caller up; characters outside 7-bit
    // ASCII come back as "?", and at most 255 characters are read. The texts
    // below are empty once the handle is no longer a window.
    WString WindowText();
    // The executable of the window's process; empty when it cannot be told.
    WString OwnerModule();
    WString WindowRectText();
    WString WindowSizeText();
    WString ClientRectText();
    WString ClientSizeText();
    WString WindowIdText();
    WString HandleText();
    // One entry "name  0x%8.8lX  (%d)" per window property, joined by
    // `separator`; on 64-bit Windows the data is shown at its full width.
    WString PropertiesText(const wchar_t* separator);

private:
    HWND window_ = nullptr;
    WString className_;
};

// One entry of PropertiesText; a name given as an atom shows as "Atom: " and
// the atom's name.
WString PropertyEntryText(const wchar_t* name, HANDLE data);

// The executable path of a process into `buffer` (terminated when size > 0);
// the number of characters written, 0 on failure. PSAPI and toolhelp are
// looked up at run time.
int ProcessImagePath(DWORD processId, wchar_t* buffer, int size);
