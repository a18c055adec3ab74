// WindowEvent: one window event that the hook library reported, as it travels
// from the watcher thread to the window list and the window log. The library's
// wire numbers (WN_*) become a WindowEvent once, where the watcher reads them;
// every later hop passes the same object on.
#pragma once
#include <windows.h>
#include "WString.h"

struct WindowEvent {
    enum Kind {
        kCreating,     // being created; class watches open their views for it
        kCreated,      // about to process WM_CREATE
        kDestroyed,    // about to process WM_DESTROY
        kShown,        // has processed WM_SHOWWINDOW, shown
        kHidden,       // has processed WM_SHOWWINDOW, hidden
        kTextChanged,  // has processed WM_SETTEXT
    };

    static WindowEvent Creating(HWND window) { return {kCreating, window, WString()}; }
    // Created and destroyed events carry the class name as the event found it:
    // by the time the event is applied the window may be gone.
    static WindowEvent Created(HWND window, const WString& className) { return {kCreated, window, className}; }
    static WindowEvent Destroyed(HWND window, const WString& className) { return {kDestroyed, window, className}; }
    static WindowEvent Shown(HWND window) { return {kShown, window, WString()}; }
    static WindowEvent Hidden(HWND window) { return {kHidden, window, WString()}; }
    static WindowEvent TextChanged(HWND window) { return {kTextChanged, window, WString()}; }

    // Whether the event puts the window in the window list (created, shown)
    // or takes it out (destroyed, hidden).
    bool Adds() const { return kind == kCreated || kind == kShown; }
    bool Removes() const { return kind == kDestroyed || kind == kHidden; }

    Kind kind;
    HWND window;
    WString className;  // created and destroyed events; empty when the system is to be asked
};
