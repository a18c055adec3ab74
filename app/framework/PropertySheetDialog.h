// PropertySheetDialog: a modal sheet of PropertyPages with OK and Cancel.
#pragma once
#include <vector>
#include "PropertyPage.h"
#include "WString.h"

class PropertySheetDialog {
public:
    PropertySheetDialog(const wchar_t* title, HWND parent) : title_(title), parent_(parent) {}
    void AddPage(PropertyPage* page) { pages_.push_back(page); }
    // IDOK when the sheet was accepted (every opened page has its values), else IDCANCEL.
    INT_PTR DoModal();

private:
    WString title_;
    HWND parent_;
    std::vector<PropertyPage*> pages_;
};
