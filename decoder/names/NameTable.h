// Small tables that turn numbers into the platform's symbolic names.
#pragma once
#include <windows.h>
#include "WString.h"

struct FlagName {
    ULONG_PTR bit;
    const wchar_t* name;
};

struct ValueName {
    LONG_PTR value;
    const wchar_t* name;
};

// Names of the set bits, tested in table order, joined with separator; a name
// whose bits are all set is listed even when an earlier one shares them.
WString JoinFlagNames(ULONG_PTR value, const FlagName* table, int count, const wchar_t* separator = L" | ");
// The name of value, or null.
const wchar_t* FindValueName(LONG_PTR value, const ValueName* table, int count);

template <size_t N>
WString JoinFlagNames(ULONG_PTR value, const FlagName (&table)[N], const wchar_t* separator = L" | ") {
    return JoinFlagNames(value, table, static_cast<int>(N), separator);
}
template <size_t N>
const wchar_t* FindValueName(LONG_PTR value, const ValueName (&table)[N]) {
    return FindValueName(value, table, static_cast<int>(N));
}
