// The ways to name a window by its handle: a dialog and the command line.
#include <windows.h>
#include <shellapi.h>
#include "DiagLog.h"
#include "Dialog.h"
#include "ShowProperties.h"
#include "WindowActions.h"
#include "WindowHandleText.h"
#include "resource.h"

namespace {
const wchar_t kCommandLineOption[] = L"--properties";

class PropertiesByHandleDialog : public Dialog {
public:
    explicit PropertiesByHandleDialog(HWND owner) : Dialog(IDD_PROPERTIES_BY_HANDLE, owner) {}
    HWND Window() const { return window_; }

protected:
    void DoDataExchange(DataExchange& exchange) override { exchange.Text(IDC_WINDOW_HANDLE, text_); }

    // A handle that is not a window keeps the dialog open with a word why.
    void OnOK() override {
        UpdateData(true);
        HWND window = nullptr;
        if (ParseWindowHandle(text_, window) && IsWindow(window)) {
            window_ = window;
            EndDialog(hwnd_, IDOK);
            return;
        }
        DiagLog(L"\"%s\" is not the handle of a window", text_.c_str());
        MessageBoxW(hwnd_, WString(L"\"") + text_ + L"\" is not the handle of a window.", L"Vistrel",
                    MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(hwnd_, IDC_WINDOW_HANDLE));
    }

private:
    WString text_;
    HWND window_ = nullptr;
};
}  // namespace

void AskForWindowAndShowProperties(HWND owner) {
    PropertiesByHandleDialog dialog(owner);
    if (dialog.DoModal() == IDOK) ShowProperties(dialog.Window());
}

void ShowPropertiesFromCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments) return;
    for (int i = 1; i < count; ++i) {
        if (lstrcmpiW(arguments[i], kCommandLineOption) != 0) continue;
        const wchar_t* text = i + 1 < count ? arguments[++i] : L"";
        HWND window = nullptr;
        if (ParseWindowHandle(text, window) && IsWindow(window)) ShowProperties(window);
        else DiagLog(L"%s \"%s\": not the handle of a window; no properties shown", kCommandLineOption, text);
    }
    LocalFree(arguments);
}
