// The filter file of a window class: what message views of that class hide,
// highlight and expand, kept in "xml-files" beside the program between views
// and between runs.
#pragma once
#include <windows.h>
#include "MessageViewFilter.h"
#include "WString.h"

// The file name (without extension) for a class name. Characters that file
// names cannot hold become "%" and two hex digits, and so does the first
// character of a name the system reserves or that a data file of the folder
// uses, so every other class name is its own file name.
WString FilterFileName(const wchar_t* className);
// The folder of the program + "\xml-files\" + the file name + ".xml".
WString FilterFilePath(const wchar_t* className);

// Reads the file into the filter's stored parts (hidden messages, families and
// groups, return values, highlights, auto-expands); what the file lacks stays
// as it was. False when the file is missing or holds no filter.
bool LoadMessageFilter(const wchar_t* path, MessageViewFilter& filter);
// Writes the stored parts; on failure GetLastError gives the reason.
bool SaveMessageFilter(const wchar_t* path, const MessageViewFilter& filter);
