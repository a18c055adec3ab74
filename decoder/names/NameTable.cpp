/*
 * Linear searches over the name tables; each takes an explicit count, which the header's array
 * templates fill in.
 */
#include "NameTable.h"

WString JoinFlagNames(ULONG_PTR value, const FlagName* table, int count, const wchar_t* separator) {
    WString joined;
    for (int i = 0; i < count; ++i) {
        // An entry with bit 0 is skipped, since 0 would match every value.
        if (table[i].bit == 0 || (value & table[i].bit) != table[i].bit) continue;
        if (!joined.IsEmpty()) joined += separator;
        joined += table[i].name;
    }
    return joined;
}

const wchar_t* FindValueName(LONG_PTR value, const ValueName* table, int count) {
    for (int i = 0; i < count; ++i) {
        if (table[i].value == value) return table[i].name;
    }
    return nullptr;
}
