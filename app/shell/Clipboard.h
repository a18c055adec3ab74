// Putting text on the clipboard for other programs to paste.
#pragma once
#include <windows.h>
#include "WString.h"

// Replaces the clipboard's contents with the whole text as UTF-8 bytes and a
// terminating zero, under the given format (callers pass CF_TEXT). Does
// nothing when another program holds the clipboard open; returns whether the
// text was placed.
bool CopyTextToClipboard(UINT format, const WString& text);
