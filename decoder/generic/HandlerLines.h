// Line shapes that several generic handlers share.
#pragma once
#include "DecodedMessage.h"
#include "NameTable.h"

// The line named for value, or no line when the table has none.
template <size_t N>
void AddValueLine(DecodedMessage& message, LONG_PTR value, const ValueName (&table)[N]) {
    if (const wchar_t* line = FindValueName(value, table)) message.AddLine(line);
}

// "label: NAMES" with the names of the set flags; no line when none is set.
template <size_t N>
void AddFlagsLineIfAny(DecodedMessage& message, const wchar_t* label, ULONG_PTR value, const FlagName (&table)[N]) {
    WString names = JoinFlagNames(value, table);
    if (!names.IsEmpty()) message.AddFormattedLine(L"%s: %s", label, names.c_str());
}

inline void AddRectLine(DecodedMessage& message, const wchar_t* label, const RECT& rect) {
    message.AddFormattedLine(L"%s: %d, %d, %d, %d", label, rect.left, rect.top, rect.right, rect.bottom);
}

// The RECT that lParam points to, under label; the unreadable line otherwise.
inline void AddRectLineAt(DecodedMessage& message, const wchar_t* label) {
    RECT rect;
    if (message.ReadParam(message.lParam, rect, L"RECT")) AddRectLine(message, label, rect);
}

// "label: true" or "label: false", lower case as some rows write it.
inline void AddLowerTrueFalseLine(DecodedMessage& message, const wchar_t* label, bool value) {
    message.AddFormattedLine(value ? L"%s: true" : L"%s: false", label);
}
