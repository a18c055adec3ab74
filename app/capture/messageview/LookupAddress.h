// The web address that looks up a message name, built from the look-up
// setting. The name goes into it escaped, so names with spaces, '&', '#' or
// non-ASCII letters stay one query value.
#pragma once
#include "WString.h"

// The setting's value on a first run: a search of the platform's own
// documentation for the name.
extern const wchar_t kDefaultLookupAddress[];

// Percent-encoding of the text's UTF-8 bytes; letters, digits and "-_.~" stay.
WString EscapeQueryValue(const wchar_t* text);

// The address for a message name. Every "%s" of the setting becomes the
// escaped name; a setting without "%s" names a look-up host of the user's own,
// whose page is "/cgi-bin/lookup.asp?q=<name>" there. An address without a
// scheme gets "http://"; an empty setting means the default.
WString MessageLookupAddress(const wchar_t* setting, const wchar_t* messageName);
