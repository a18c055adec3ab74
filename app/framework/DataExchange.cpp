/*
 * Each method moves one control's value in the direction fixed at construction: when saving, from
 * the control into the variable, otherwise from the variable into the control.
 */
#include "DataExchange.h"

void DataExchange::CheckBox(int controlId, bool& value) {
    // Only BST_CHECKED reads as true; an indeterminate check box reads as false.
    if (saving_) value = IsDlgButtonChecked(dialog_, controlId) == BST_CHECKED;
    else CheckDlgButton(dialog_, controlId, value ? BST_CHECKED : BST_UNCHECKED);
}

void DataExchange::Integer(int controlId, int& value) {
    if (!saving_) {
        SetDlgItemInt(dialog_, controlId, static_cast<UINT>(value), TRUE);
        return;
    }
    BOOL parsed = FALSE;
    int read = static_cast<int>(GetDlgItemInt(dialog_, controlId, &parsed, TRUE));
    // When the text is not a valid signed number, the variable keeps its old value.
    if (parsed) value = read;
}

void DataExchange::Text(int controlId, WString& value) {
    if (!saving_) {
        SetDlgItemTextW(dialog_, controlId, value);
        return;
    }
    HWND control = GetDlgItem(dialog_, controlId);
    // The buffer holds the text length plus the terminator; a missing control gives an empty
    // string.
    int length = control ? GetWindowTextLengthW(control) : 0;
    wchar_t* buffer = value.GetBuffer(length + 1);
    GetDlgItemTextW(dialog_, controlId, buffer, length + 1);
    value.ReleaseBuffer();
}
