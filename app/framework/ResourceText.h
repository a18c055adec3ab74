// Strings from the program's string table.
#pragma once
#include <windows.h>
#include "WString.h"

// The string with this id, or empty when there is none.
WString LoadResourceText(UINT id);
// Part `index` of a text whose parts are separated by '\n'; empty when there is none.
WString TextPart(const WString& text, int index);
// Part `index` of a "status text\ntooltip" string.
inline WString ResourceTextPart(UINT id, int index) { return TextPart(LoadResourceText(id), index); }
