// Text from other windows (titles, class names, paths, property names) goes
// into our HTML pages through here, so it shows literally and can never add
// markup or links of its own.
#pragma once
#include "WString.h"

WString HtmlEscape(const wchar_t* text);
