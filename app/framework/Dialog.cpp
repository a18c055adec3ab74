/*
 * Binds a Dialog object to its window. StaticProc stores the object pointer, passed as lParam by
 * DoModal or CreateModeless, in DWLP_USER when WM_INITDIALOG arrives. It routes each later message
 * first to OnMessage, then routes IDOK and IDCANCEL commands to OnOK and OnCancel.
 */
#include "Dialog.h"

INT_PTR Dialog::DoModal() {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent_, StaticProc,
                           reinterpret_cast<LPARAM>(this));
}

HWND Dialog::CreateModeless() {
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent_, StaticProc,
                              reinterpret_cast<LPARAM>(this));
}

bool Dialog::UpdateData(bool saving) {
    DataExchange exchange(hwnd_, saving);
    DoDataExchange(exchange);
    // Reports success in every case here, so OnOK always closes the dialog.
    return true;
}

bool Dialog::OnInitDialog() {
    // Fills the controls from the members before the dialog appears.
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    if (UpdateData(true)) EndDialog(hwnd_, IDOK);
}

void Dialog::OnCancel() { EndDialog(hwnd_, IDCANCEL); }

INT_PTR CALLBACK Dialog::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        // The pointer is stored before OnInitDialog runs, so any message sent during it finds the
        // object.
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        dialog->hwnd_ = hwnd;
        // A true result lets the system give the default control the focus.
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no object and get the default handling.
    if (!dialog) return FALSE;
    INT_PTR result = 0;
    // The value that OnMessage fills in becomes the dialog procedure's result.
    if (dialog->OnMessage(message, wParam, lParam, result)) return result;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        dialog->OnOK();
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        dialog->OnCancel();
        return TRUE;
    }
    return FALSE;
}
