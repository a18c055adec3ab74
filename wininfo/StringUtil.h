// Small string and path helpers shared by the suite.
#pragma once
#include "WString.h"

// The module's full file name cut before its last backslash (no trailing one).
WString ModuleDirectory(HMODULE module);

// Deletes every occurrence of pattern from a terminated buffer, in place;
// true when at least one was removed.
bool RemoveAll(wchar_t* text, const wchar_t* pattern);
bool RemoveAllNoCase(wchar_t* text, const wchar_t* pattern);

// Position of the first occurrence of pattern without regard to case, or -1.
int FindNoCase(const wchar_t* text, const wchar_t* pattern);
