// The process-wide table of window style names, read once from
// "xml-files\styles.xml" beside the program or library. Style values become
// " | "-joined names; bits no entry names are shown as "0x%08x".
#pragma once
#include "GrowableArray.h"
#include "WString.h"

class WindowInfo;

struct StyleEntry {
    WString name;
    DWORD value = 0;
    DWORD needs = 0;    // all of these bits must be set in the full style (0: no condition)
    DWORD exclude = 0;  // not all of these bits may be set in the full style (0: no condition)
    DWORD mask = 0;     // non-zero: an enumerated value within these bits rather than a flag
};
typedef GrowableArray<StyleEntry> StyleList;

// Loads the table from the folder of `module` (null: the program's own file).
// Only the first call of a process reads the file, whether or not it is there;
// a missing file is logged and leaves the table empty.
void LoadStyleTable(HMODULE module);
void LoadStyleTableFromFolder(const wchar_t* folder);
bool StyleTableLoaded();
// Frees the table; the next load reads the file again.
void FreeStyleTable();

// "0x" (or "0X") and hexadecimal digits, or "0" and decimal digits; anything
// else reads as 0. Reading stops at the first character that is not a digit.
DWORD ParseStyleNumber(const wchar_t* text);

// One matching pass: appends the names of the entries that match (separated
// by `separator`) and takes their bits out of `remaining`.
void MatchStyles(const StyleList& list, DWORD fullStyle, DWORD& remaining, WString& text, const wchar_t* separator);

WString FormatWindowStyle(WindowInfo& window, const wchar_t* separator);
WString FormatWindowExStyle(WindowInfo& window, const wchar_t* separator);
WString FormatStyleValue(WindowInfo& window, DWORD style, const wchar_t* separator);
WString FormatExStyleValue(DWORD exStyle, const wchar_t* separator);
// The style text for a window of the named class (any case).
WString FormatClassStyleValue(const wchar_t* className, DWORD style, const wchar_t* separator);

const StyleList& ListGenericStyles();
const StyleList& ListGenericExStyles();
StyleList ListClassStyles(WindowInfo& window);
// Entries matching the style: generic ones, then the class's, whose needs and
// exclude see only the bits that no generic entry took.
StyleList ListMatchedStyles(WindowInfo& window, DWORD style);
StyleList ListMatchedExStyles(DWORD exStyle);
