/*
 * Formats a WINDOWPOS record into five lines: handle, insert-after, position, size and flags.
 * WindowPosLinesAt first copies the record from an address with ReadParam and prints only when
 * that read succeeds.
 */
#include "NameTable.h"
#include "NameTables.h"

namespace {
// The special insert-after handles are compared as signed numbers, which is why the HWND is cast
// to LONG_PTR before the search; any other handle prints in hex.
const ValueName kInsertAfter[] = {
    {0, L"hwndInsertAfter: HWND_TOP"},
    {1, L"hwndInsertAfter: HWND_BOTTOM"},
    {-1, L"hwndInsertAfter: HWND_TOPMOST"},
    {-2, L"hwndInsertAfter: HWND_NOTOPMOST"},
};

// SWP_ASYNCWINDOWPOS comes first in the table, so when it is set it leads the joined flag line.
const FlagName kPositionFlags[] = {
    {0x4000, L"SWP_ASYNCWINDOWPOS"}, {0x1, L"SWP_NOSIZE"},          {0x2, L"SWP_NOMOVE"},
    {0x4, L"SWP_NOZORDER"},          {0x8, L"SWP_NOREDRAW"},        {0x10, L"SWP_NOACTIVATE"},
    {0x20, L"SWP_FRAMECHANGED"},     {0x40, L"SWP_SHOWWINDOW"},     {0x80, L"SWP_HIDEWINDOW"},
    {0x100, L"SWP_NOCOPYBITS"},      {0x200, L"SWP_NOOWNERZORDER"}, {0x400, L"SWP_NOSENDCHANGING"},
    {0x2000, L"SWP_DEFERERASE"},
};
}  // namespace

void WindowPosLines(DecodedMessage& message, const WINDOWPOS& position) {
    message.AddFormattedLine(L"hwnd: 0x%08x", HandleBits(position.hwnd));
    LONG_PTR insertAfter = reinterpret_cast<LONG_PTR>(position.hwndInsertAfter);
    if (const wchar_t* name = FindValueName(insertAfter, kInsertAfter)) {
        message.AddLine(name);
    } else {
        message.AddFormattedLine(L"hwndInsertAfter: 0x%08x", HandleBits(position.hwndInsertAfter));
    }
    message.AddFormattedLine(L"Position: %d, %d", position.x, position.y);
    message.AddFormattedLine(L"Size: %d, %d", position.cx, position.cy);
    // A flags value with none of these bits set gives an empty line.
    message.AddLine(JoinFlagNames(position.flags, kPositionFlags));
}

void WindowPosLinesAt(DecodedMessage& message, ULONG_PTR address) {
    WINDOWPOS position;
    if (message.ReadParam(address, position, L"WINDOWPOS")) WindowPosLines(message, position);
}
