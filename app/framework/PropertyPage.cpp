/*
 * Builds the PROPSHEETPAGEW for a page so that the sheet can find the page object again. It fills
 * the controls from members on WM_INITDIALOG and reads them back on PSN_APPLY.
 */
#include "PropertyPage.h"

PROPSHEETPAGEW PropertyPage::Describe() {
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.hInstance = GetModuleHandleW(nullptr);
    page.pszTemplate = MAKEINTRESOURCEW(templateId_);
    page.pfnDlgProc = StaticProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

INT_PTR CALLBACK PropertyPage::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // On WM_INITDIALOG, lParam is the page's PROPSHEETPAGEW; its lParam holds the pointer that
        // Describe stored. It is kept in DWLP_USER for later messages.
        auto* page = reinterpret_cast<PropertyPage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
        page->hwnd_ = hwnd;
        page->created_ = true;
        // false means members to controls. The apply path uses true to read controls back into
        // members.
        DataExchange exchange(hwnd, false);
        page->DoDataExchange(exchange);
        page->OnInitPage();
        return TRUE;
    }
    auto* page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!page) return FALSE;
    INT_PTR result = 0;
    // A derived page handles a message first; when it returns true its result goes back unchanged
    // and the default apply logic is skipped.
    if (page->OnMessage(message, wParam, lParam, result)) return result;
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
        DataExchange exchange(hwnd, true);
        page->DoDataExchange(exchange);
        page->applied_ = true;
        // PSNRET_NOERROR accepts the values and lets the sheet close.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    }
    if (message == WM_DESTROY) page->hwnd_ = nullptr;
    return FALSE;
}
