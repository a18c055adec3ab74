/*
 * Shows the pages modally and judges the outcome by the pages, not by PropertySheetW's return
 * value.
 */
#include "PropertySheetDialog.h"

INT_PTR PropertySheetDialog::DoModal() {
    std::vector<PROPSHEETPAGEW> pages;
    for (PropertyPage* page : pages_) pages.push_back(page->Describe());
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
    header.hwndParent = parent_;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = title_;
    header.nPages = static_cast<UINT>(pages.size());
    header.ppsp = pages.data();
    PropertySheetW(&header);
    // With PSH_NOAPPLYNOW there is no Apply button, so a page marked applied means OK was pressed;
    // otherwise the result is IDCANCEL.
    for (PropertyPage* page : pages_) {
        if (page->WasApplied()) return IDOK;
    }
    return IDCANCEL;
}
