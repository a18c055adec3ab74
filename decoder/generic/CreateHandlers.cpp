/*
 * Decodes the window-creation structure and the style-change structure that lParam points to,
 * writing one line per field. The name and class pointers inside the creation structure are read
 * through the safe string reads with a unit limit. An unreadable pointer becomes the unreadable
 * line for that field, and the remaining fields are still written. The plain style is named with
 * the message at hand, so its names can depend on it. The extended style is named from its value
 * alone.
 */
#include "GenericHandlers.h"
#include "StyleText.h"

namespace {
// Caps the window-name read, so it stops after this many units even when no terminator turns up.
constexpr int kMostNameUnits = 32768;
constexpr int kMostAtomNameUnits = 1024;

// A null name is not read, but its line is still written.
void AddWindowNameLine(DecodedMessage& message, const wchar_t* name) {
    ULONG_PTR address = reinterpret_cast<ULONG_PTR>(name);
    WString text;
    if (address && !SafeReadWideString(address, text, kMostNameUnits)) {
        message.AddUnreadableLine(L"lpszName", address);
        return;
    }
    message.AddFormattedLine(L"lpszName: %s", text.c_str());
}

// A class given as an atom (zero high word) is named through the atom table
// that registered classes and clipboard formats share.
void AddClassLine(DecodedMessage& message, const wchar_t* className) {
    ULONG_PTR address = reinterpret_cast<ULONG_PTR>(className);
    // Class atoms fit in the low word. For example, 0xC123 shifted right by 16 gives 0, so it is
    // named as an atom. A null pointer also lands here, as atom 0.
    if ((address >> 16) == 0) {
        wchar_t name[kMostAtomNameUnits];
        int length = GetClipboardFormatNameW(static_cast<UINT>(address), name, kMostAtomNameUnits);
        // GetClipboardFormatNameW returns 0 when the atom has no name, so the atom's number is
        // shown instead.
        if (length > 0) {
            message.AddFormattedLine(L"lpszClass: %s (ATOM)", name);
        } else {
            message.AddFormattedLine(L"lpszClass: 0x%04x (ATOM)", static_cast<unsigned>(address));
        }
        return;
    }
    WString text;
    // String class names share the atom-name limit rather than the longer window-name limit.
    if (!SafeReadWideString(address, text, kMostAtomNameUnits)) {
        message.AddUnreadableLine(L"lpszClass", address);
        return;
    }
    message.AddFormattedLine(L"lpszClass: %s", text.c_str());
}
}  // namespace

void DecodeCreate(DecodedMessage& message) {
    CREATESTRUCTW create;
    // When the structure cannot be read, the line that ReadParam writes is all that appears.
    if (!message.ReadParam(message.lParam, create, L"CREATESTRUCT")) return;
    message.AddFormattedLine(L"lpCreateParams: 0x%08I64x", Hex64(reinterpret_cast<ULONG_PTR>(create.lpCreateParams)));
    message.AddFormattedLine(L"hInstance: 0x%08I64x", Hex64(reinterpret_cast<ULONG_PTR>(create.hInstance)));
    message.AddFormattedLine(L"hMenu: 0x%08I64x", Hex64(reinterpret_cast<ULONG_PTR>(create.hMenu)));
    message.AddFormattedLine(L"hwndParent: 0x%08x", HandleBits(create.hwndParent));
    message.AddFormattedLine(L"x: %d", create.x);
    message.AddFormattedLine(L"y: %d", create.y);
    message.AddFormattedLine(L"cx: %d", create.cx);
    message.AddFormattedLine(L"cy: %d", create.cy);
    message.AddFormattedLine(L"style: %s", WindowStyleText(message).c_str());
    AddWindowNameLine(message, create.lpszName);
    AddClassLine(message, create.lpszClass);
    message.AddFormattedLine(L"dwExStyle: %s", WindowExStyleText(message).c_str());
}

void DecodeStyleChange(DecodedMessage& message) {
    int which = static_cast<int>(message.wParam);
    // Only GWL_STYLE and GWL_EXSTYLE are decoded. Any other wParam writes no line, and because
    // this handler owns the row, no default lines are written either.
    if (which != GWL_STYLE && which != GWL_EXSTYLE) return;
    STYLESTRUCT styles;
    if (!message.ReadParam(message.lParam, styles, L"STYLESTRUCT")) return;
    if (which == GWL_EXSTYLE) {
        message.AddFormattedLine(L"Old extended style: %s", ExStyleValueText(styles.styleOld).c_str());
        message.AddFormattedLine(L"New extended style: %s", ExStyleValueText(styles.styleNew).c_str());
    } else {
        message.AddFormattedLine(L"Old style: %s", StyleValueText(message, styles.styleOld).c_str());
        message.AddFormattedLine(L"New style: %s", StyleValueText(message, styles.styleNew).c_str());
    }
}
