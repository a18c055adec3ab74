/*
 * Runs the modal dialog that edits one class watch on a copy and writes it back only on OK.
 * DoDataExchange moves the name and the three check boxes between the dialog and the copy. The
 * class-name field gets the own completion list when it is editable, and OnOK refuses an empty
 * name.
 */
#include <vector>
#include "ClassNameCompleter.h"
#include "ClassWatchDialogs.h"
#include "ClassWatchStore.h"
#include "Dialog.h"
#include "Settings.h"
#include "resource.h"

namespace {
class ClassWatchEditor : public Dialog {
public:
    ClassWatchEditor(HWND owner, ClassWatch& watch, bool classEditable)
        : Dialog(IDD_CLASS_WATCH, owner), watch_(watch), classEditable_(classEditable) {}

protected:
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Text(IDC_WATCH_CLASS_NAME, watch_.className);
        exchange.CheckBox(IDC_WATCH_PROPERTIES, watch_.properties);
        exchange.CheckBox(IDC_WATCH_MESSAGES, watch_.messages);
        exchange.CheckBox(IDC_WATCH_ENABLED, watch_.enabled);
    }
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        HWND field = GetDlgItem(hwnd_, IDC_WATCH_CLASS_NAME);
        // A field that cannot be edited gets no completion.
        if (classEditable_) completion_.Attach(field, ClassNameCompleter::Kind::OwnList);
        else EnableWindow(field, FALSE);
        return true;
    }
    // A watch needs a class: an empty name keeps the dialog open.
    void OnOK() override {
        if (GetWindowTextLengthW(GetDlgItem(hwnd_, IDC_WATCH_CLASS_NAME)) == 0) {
            MessageBoxW(hwnd_, L"Please type the name of the window class to watch.", L"Window class watch",
                        MB_OK | MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(hwnd_, IDC_WATCH_CLASS_NAME));
            return;
        }
        Dialog::OnOK();
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        // Commands from the field or its list end here; all other messages are left unhandled.
        if (message == WM_COMMAND && completion_.OnCommand(wParam, lParam)) {
            result = TRUE;
            return true;
        }
        return false;
    }

private:
    ClassWatch& watch_;
    bool classEditable_;
    ClassNameCompleter completion_;
};
}  // namespace

bool RunClassWatchEditor(HWND owner, ClassWatch& watch, bool classEditable) {
    // The editor works on a copy, so Cancel leaves `watch` untouched.
    ClassWatch edited = watch;
    ClassWatchEditor editor(owner, edited, classEditable);
    if (editor.DoModal() != IDOK) return false;
    // Even on OK, a name that could not be edited keeps the caller's value, whatever the field
    // exchanged.
    if (!classEditable) edited.className = watch.className;
    watch = edited;
    return true;
}
