/*
 * Maps a month-calendar colour index from 0 to 5 to its MCSC_ name by a linear search, with fixed
 * fallback text for any other index.
 */
#include "NameTable.h"
#include "NameTables.h"

namespace {
const ValueName kCalendarColors[] = {
    {0, L"MCSC_BACKGROUND"}, {1, L"MCSC_TEXT"},    {2, L"MCSC_TITLEBK"},
    {3, L"MCSC_TITLETEXT"},  {4, L"MCSC_MONTHBK"}, {5, L"MCSC_TRAILINGTEXT"},
};
}  // namespace

const wchar_t* CalendarColorName(UINT index) {
    const wchar_t* name = FindValueName(static_cast<LONG_PTR>(index), kCalendarColors);
    return name ? name : L"Unknown color type";
}
