// The shared name tables of the decoders: virtual keys, hit-test codes,
// window-position records, fonts, hot keys and calendar colours.
#pragma once
#include <windows.h>
#include "DecodedMessage.h"
#include "WString.h"

// The name of a virtual-key code, or null when the table has none.
const wchar_t* VirtualKeyName(UINT key);
// "Virtual Key: NAME", or "Virtual Key: Unknown key (N)".
void VirtualKeyLine(DecodedMessage& message, UINT key);

// "HTCLIENT" and so on, or "Unknown N".
WString HitTestName(int code);

// The five lines of a WINDOWPOS record.
void WindowPosLines(DecodedMessage& message, const WINDOWPOS& position);
// The same for a record that lParam points to; one unreadable line when it cannot be read.
void WindowPosLinesAt(DecodedMessage& message, ULONG_PTR address);

// The LOGFONT lines of a font handle, or the single error line.
void FontLines(DecodedMessage& message, HFONT font);

// The key line and the modifiers line of a hot-key value (key in the low byte,
// modifiers in the next).
void HotKeyLines(DecodedMessage& message, UINT hotKey);
// "Modifiers: ..." or "Modifiers: None (N)".
WString HotKeyModifiersText(UINT modifiers);

// "MCSC_TEXT" and so on, or "Unknown color type".
const wchar_t* CalendarColorName(UINT index);
