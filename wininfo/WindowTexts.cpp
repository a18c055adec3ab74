/*
 * Produces the display texts of WindowInfo for the bound window: its text, read through messages
 * with time-outs, its rectangles and sizes, its control id, its handle and its window properties.
 * Most texts check IsWindow first or use a call that fails for a dead handle, so a destroyed
 * window gives an empty text. The four rectangle texts share one helper that pairs a measuring
 * call with a formatter.
 */
#include "WindowInfo.h"

const wchar_t kWindowDidNotRespondText[] = L"Window did not respond in time (probably hung)";

namespace {
constexpr UINT kTextTimeoutMs = 100;
constexpr int kMaxTextLength = 255;

bool SendTimed(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
    // SMTO_ABORTIFHUNG gives up at once on a thread that is already judged hung; otherwise the
    // call waits up to 100 ms. A zero return means failure or time-out.
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kTextTimeoutMs, &result) != 0;
}

WString RectText(const RECT& rect) {
    return WString::Formatted(L"%d, %d, %d, %d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
}

WString SizeText(const RECT& rect) {
    // For example, a rectangle of 10, 20, 110, 70 gives "100, 50".
    return WString::Formatted(L"%d, %d", int(rect.right - rect.left), int(rect.bottom - rect.top));
}

// Empty when the platform cannot measure the window (it is gone).
WString MeasuredText(HWND window, BOOL(WINAPI* measure)(HWND, LPRECT), WString (*format)(const RECT&)) {
    RECT rect;
    return measure(window, &rect) ? format(rect) : WString();
}

struct PropertyList {
    WString text;
    const wchar_t* separator;
};

BOOL CALLBACK AddProperty(HWND, LPWSTR name, HANDLE data, ULONG_PTR context) {
    PropertyList& list = *reinterpret_cast<PropertyList*>(context);
    // The separator goes before every entry but the first; returning TRUE lets the enumeration go
    // on to the next property.
    if (!list.text.IsEmpty()) list.text += list.separator;
    list.text += PropertyEntryText(name, data);
    return TRUE;
}
}  // namespace

WString PropertyEntryText(const wchar_t* name, HANDLE data) {
    WString label;
    if (IS_INTRESOURCE(name)) {
        wchar_t atomName[257] = L"";
        // The buffer stays one unit larger than the size passed, so a terminator always fits.
        GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)), atomName, 256);
        label = WString(L"Atom: ") + atomName;
    } else {
        label = name;
    }
#ifdef _WIN64
    // Property data is pointer-sized here; show all of it.
    return WString::Formatted(L"%s  0x%8.8I64X  (%I64d)", label.c_str(),
                              static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(data)),
                              static_cast<long long>(reinterpret_cast<LONG_PTR>(data)));
#else
    return WString::Formatted(L"%s  0x%8.8lX  (%d)", label.c_str(),
                              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(data)),
                              static_cast<int>(reinterpret_cast<LONG_PTR>(data)));
#endif
}

WString WindowInfo::WindowText() {
    if (!IsWindow(window_)) return WString();
    DWORD_PTR length = 0;
    if (!SendTimed(window_, WM_GETTEXTLENGTH, 0, 0, length)) {
        // A second IsWindow tells a hung window, which gets the message, from one that was
        // destroyed meanwhile, which gets empty text.
        return IsWindow(window_) ? WString(kWindowDidNotRespondText) : WString();
    }
    if (length == 0) return WString();
    // The cap keeps the request within the fixed buffer; the wParam below adds one unit for the
    // terminator.
    if (length > kMaxTextLength) length = kMaxTextLength;
    // The text itself is fetched with a time-out too: a window that answered
    // the length may hang before it answers the text.
    wchar_t buffer[kMaxTextLength + 1] = L"";
    DWORD_PTR copied = 0;
    if (!SendTimed(window_, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer), copied)) {
        return IsWindow(window_) ? WString(kWindowDidNotRespondText) : WString();
    }
    // A window may report more than it was asked for; the clamp keeps the terminator inside the
    // buffer.
    if (copied > length) copied = length;
    buffer[copied] = 0;
    WString text(buffer);
    for (int i = 0; i < text.GetLength(); ++i) {
        // The string was just built from the buffer and is not shared, so GetBuffer(0) keeps the
        // same block and only drops its ANSI cache.
        if (text[i] > 0x7F) text.GetBuffer(0)[i] = L'?';
    }
    return text;
}

WString WindowInfo::WindowRectText() { return MeasuredText(window_, GetWindowRect, RectText); }
WString WindowInfo::WindowSizeText() { return MeasuredText(window_, GetWindowRect, SizeText); }
WString WindowInfo::ClientRectText() { return MeasuredText(window_, GetClientRect, RectText); }
WString WindowInfo::ClientSizeText() { return MeasuredText(window_, GetClientRect, SizeText); }

WString WindowInfo::WindowIdText() {
    if (!IsWindow(window_)) return WString();
    return WString::Formatted(L"%d", static_cast<int>(GetWindowLongPtrW(window_, GWLP_ID)));
}

WString WindowInfo::HandleText() {
    // Window handles carry 32 significant bits on every Windows.
    return WString::Formatted(L"%8.8lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window_)));
}

WString WindowInfo::PropertiesText(const wchar_t* separator) {
    // A null separator becomes an empty one, so entries are simply run together.
    PropertyList list{WString(), separator ? separator : L""};
    if (IsWindow(window_)) EnumPropsExW(window_, AddProperty, reinterpret_cast<LPARAM>(&list));
    return list.text;
}
