// WindowFilter: the text typed in the window list's filter box, and whether a
// window passes it. A window passes when its class name, its text, its handle
// as the list shows it ("%8.8lX") or its process's executable name contains
// the typed text, case aside. An empty filter passes every window.
#pragma once
#include <windows.h>
#include "WString.h"

// What the filter looks at of one window; nothing here is asked of the window.
struct FilterFacts {
    HWND window;
    const wchar_t* className;
    const wchar_t* text;
    const wchar_t* processName;
};

class WindowFilter {
public:
    // Leading and trailing blanks of the typed text are left out.
    void Set(const WString& typed);
    bool Active() const { return !text_.IsEmpty(); }
    const WString& Text() const { return text_; }
    // True for every window while the filter is empty.
    bool Passes(const FilterFacts& facts) const;

private:
    WString text_;
};
