#include "OpenWindowMessagesDialog.h"
#include "Dialog.h"
#include "ResourceText.h"
#include "WindowActions.h"
#include "WindowHandleText.h"
#include "CommandIds.h"
#include "resource.h"

namespace {
class OpenWindowMessagesDialog : public Dialog {
public:
    explicit OpenWindowMessagesDialog(HWND owner) : Dialog(IDD_OPEN_WINDOW_MESSAGES, owner) {}
    HWND window = nullptr;

protected:
    // A typo keeps the dialog open with the reason; a handle of no window is
    // refused too, as there would be nothing to watch.
    void OnOK() override {
        wchar_t text[64] = {};
        GetDlgItemTextW(hwnd_, IDC_WINDOW_HANDLE, text, 64);
        const wchar_t* problem = nullptr;
        if (!ParseWindowHandle(text, window)) problem = L"Please type the window handle as a hexadecimal number, such as 000A01C4.";
        else if (!IsWindow(window)) problem = L"There is no window with this handle.";
        if (problem) {
            MessageBoxW(hwnd_, problem, LoadResourceText(IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(hwnd_, IDC_WINDOW_HANDLE));
            return;
        }
        Dialog::OnOK();
    }
};
}  // namespace

void RunOpenWindowMessagesDialog(HWND owner) {
    OpenWindowMessagesDialog dialog(owner);
    if (dialog.DoModal() == IDOK) OpenMessageWindow(dialog.window);
}
