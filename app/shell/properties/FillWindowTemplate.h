// Fills an HTML template with the description of one window: every
// "$window-...$" placeholder becomes a value of that window. Values taken
// from the window are HTML-escaped, so its text shows exactly as it is.
#pragma once
#include "WString.h"

// styleSeparator goes between style names ("<br>" in every page we show);
// window properties are always separated by "<BR>".
void FillWindowTemplate(WString& text, HWND window, const wchar_t* styleSeparator);
