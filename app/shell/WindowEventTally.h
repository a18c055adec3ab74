// WindowEventTally: the main frame's record of the window events the watcher
// passed on: a count per kind and the most recent windows of each kind. It is
// published as properties of the frame window ("Vistrel-events-<kind>" for the
// count, "Vistrel-<kind>-0".."-7" for the latest windows, a ring) so that
// a spy tool or a test can see from outside whether the hooks are live.
#pragma once
#include <windows.h>

class WindowEventTally {
public:
    enum Kind { kCreating, kCreated, kDestroyed, kShown, kHidden, kTextChanged, kKindCount };
    static constexpr int kRecent = 8;

    void Attach(HWND frame) { frame_ = frame; }
    void Note(Kind kind, HWND window);
    void Detach();
    static const wchar_t* KindName(Kind kind);

private:
    HWND frame_ = nullptr;
    UINT_PTR counts_[kKindCount] = {};
};
