/*
 * Stores the trimmed filter text and tests a window's class name, text, handle and process name
 * against it, case aside.
 */
#include "WindowFilter.h"
#include <cwchar>
#include "StringUtil.h"

void WindowFilter::Set(const WString& typed) {
    text_ = typed;
    text_.TrimLeft();
    text_.TrimRight();
}

bool WindowFilter::Passes(const FilterFacts& facts) const {
    if (!Active()) return true;
    wchar_t handle[20];
    // The handle is printed as at least 8 hex digits, so 0x1A2B becomes 00001A2B and a typed
    // handle matches as the list shows it.
    swprintf(handle, 20, L"%8.8lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(facts.window)));
    const wchar_t* fields[] = {facts.className, facts.text, handle, facts.processName};
    for (const wchar_t* field : fields)
        if (field && FindNoCase(field, text_.c_str()) >= 0) return true;
    return false;
}
