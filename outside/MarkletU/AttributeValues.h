// Reading attribute values: colours, lengths, alignment and font sizes.
#pragma once
#include "Boxes.h"

// "#RRGGBB", "RRGGBB", "#RGB" or a colour name; kNoColour when unreadable.
COLORREF ParseColour(const wchar_t* text);
// "120" or "50%"; an unreadable or negative value is left unset.
Length ParseLength(const wchar_t* text);
// A non-negative whole number, or `fallback`.
int ParseCount(const wchar_t* text, int fallback);
Align ParseAlign(const wchar_t* text, Align fallback);
VAlign ParseVAlign(const wchar_t* text, VAlign fallback);
// Font size 1 to 7; "+N" and "-N" are relative to `current`.
int ParseFontSize(const wchar_t* text, int current);
// Pixel height of font size 1 to 7 for a base font (size 3) of `baseHeight` pixels.
int FontSizePixels(int level, int baseHeight);
