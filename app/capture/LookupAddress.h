// The web address that looks up a message name. The name goes into the query
// escaped, so names with spaces, '&', '#' or non-ASCII letters stay one value.
#pragma once
#include "WString.h"

WString EscapeQueryValue(const wchar_t* text);
WString MessageLookupAddress(const wchar_t* messageName);
