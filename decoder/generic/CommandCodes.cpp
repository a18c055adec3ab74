// WM_COMMAND codes by the class of the control that sends them.
#include <cwchar>
#include "NameTable.h"
#include "NotifyCodes.h"

namespace {
// Each entry pairs a code with the whole line that DecodeCommand writes for it, prefix included.
const ValueName kButtonCodes[] = {
    {0, L"Code: BN_CLICKED"},  {1, L"Code: BN_PAINT"},         {2, L"Code: BN_HILITE"},
    {3, L"Code: BN_UNHILITE"}, {4, L"Code: BN_DISABLE"},       {5, L"Code: BN_DOUBLECLICKED"},
    {6, L"Code: BN_SETFOCUS"}, {7, L"Code: BN_KILLFOCUS"},
};

const ValueName kStaticCodes[] = {
    {0, L"Code: STN_CLICKED"}, {1, L"Code: STN_DBLCLK"}, {2, L"Code: STN_ENABLE"}, {3, L"Code: STN_DISABLE"},
};

// The error codes are negative. They still match because DecodeCommand sign-extends the high word
// through short, so 0xFFFE arrives here as -2.
const ValueName kListBoxCodes[] = {
    {-2, L"Code: LBN_ERRSPACE"}, {1, L"Code: LBN_SELCHANGE"}, {2, L"Code: LBN_DBLCLK"},
    {3, L"Code: LBN_SELCANCEL"}, {4, L"Code: LBN_SETFOCUS"},  {5, L"Code: LBN_KILLFOCUS"},
};

const ValueName kComboBoxCodes[] = {
    {-1, L"Code: CBN_ERRSPACE"},   {1, L"Code: CBN_SELCHANGE"},    {2, L"Code: CBN_DBLCLK"},
    {3, L"Code: CBN_SETFOCUS"},    {4, L"Code: CBN_KILLFOCUS"},    {5, L"Code: CBN_EDITCHANGE"},
    {6, L"Code: CBN_EDITUPDATE"},  {7, L"Code: CBN_DROPDOWN"},     {8, L"Code: CBN_CLOSEUP"},
    {9, L"Code: CBN_SELENDOK"},    {10, L"Code: CBN_SELENDCANCEL"},
};

// Edit codes are sparse, and they are looked up by value, not by position.
const ValueName kEditCodes[] = {
    {0x100, L"Code: EN_SETFOCUS"},     {0x200, L"Code: EN_KILLFOCUS"},    {0x300, L"Code: EN_CHANGE"},
    {0x400, L"Code: EN_UPDATE"},       {0x500, L"Code: EN_ERRSPACE"},     {0x501, L"Code: EN_MAXTEXT"},
    {0x601, L"Code: EN_HSCROLL"},      {0x602, L"Code: EN_VSCROLL"},      {0x700, L"Code: EN_ALIGN_LTR_EC"},
    {0x701, L"Code: EN_ALIGN_RTL_EC"},
};

// Ties a class name to its code table, the table's entry count, and the format used when the class
// matches but the code has no name.
struct ClassCodes {
    const wchar_t* className;
    const ValueName* codes;
    int count;
    const wchar_t* unknown;
};

// N is deduced from the array, so a row's count always equals its table's length.
template <size_t N>
constexpr ClassCodes Row(const wchar_t* className, const ValueName (&codes)[N], const wchar_t* unknown) {
    return {className, codes, static_cast<int>(N), unknown};
}

// Tried in order; the first class that matches decides.
const ClassCodes kClasses[] = {
    Row(L"button", kButtonCodes, L"Unknown button Code: %d"),
    Row(L"static", kStaticCodes, L"Unknown static Code: %d"),
    Row(L"listbox", kListBoxCodes, L"Unknown listbox Code: %d"),
    Row(L"ComboBox", kComboBoxCodes, L"Unknown ComboBox Code: %d"),
    Row(L"ComboBoxEx32", kComboBoxCodes, L"Unknown ComboBox Code: %d"),
    Row(L"edit", kEditCodes, L"Unknown edit Code: %d"),
};
}  // namespace

// Clears unknownFormat first, so the caller sees null unless a class matched. A match sets the
// format even when the code is named.
const wchar_t* CommandCodeLine(const wchar_t* className, int code, const wchar_t** unknownFormat) {
    *unknownFormat = nullptr;
    if (!className) return nullptr;
    for (const ClassCodes& row : kClasses) {
        // The comparison ignores case, so "Button" takes the button row. ComboBoxEx32 shares the
        // combo table and format.
        if (_wcsicmp(row.className, className) != 0) continue;
        *unknownFormat = row.unknown;
        // A null result here tells the caller to use the class's unknown-code format.
        return FindValueName(code, row.codes, row.count);
    }
    // When no class matches, both results stay null and DecodeCommand falls back to a bare "Code:
    // %d".
    return nullptr;
}
