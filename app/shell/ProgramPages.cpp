#include "ProgramPages.h"
#include <shellapi.h>
#include "DiagLog.h"
#include "DialogPage.h"
#include "Dialog.h"
#include "HtmlTemplates.h"
#include "StringUtil.h"
#include "SuiteVersion.h"
#include "resource.h"

const wchar_t kProgramVersion[] = SUITE_VERSION_TEXT;
const wchar_t kProgramBuild[] = SUITE_VERSION_BUILD;

WString LoadProgramPage(UINT resourceId) {
    WString page;
    if (!LoadHtmlResource(resourceId, page)) {
        DiagLog(L"The built-in page %u is missing", resourceId);
        return WString::Formatted(L"<body bgcolor=white>Vistrel %s (build %s)</body>", kProgramVersion, kProgramBuild);
    }
    page.Replace(L"$Build$", kProgramBuild);
    page.Replace(L"$Version$", kProgramVersion);
    return page;
}

bool OpenProgramTextFile(const wchar_t* fileName) {
    WString path = ModuleDirectory(nullptr) + L"\\" + fileName;
    INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return true;
    DiagLog(L"The shell could not open %s (%d)", path.c_str(), static_cast<int>(result));
    return false;
}

namespace {
class AboutBox : public Dialog {
public:
    explicit AboutBox(HWND owner) : Dialog(IDD_ABOUT, owner) {}

protected:
    // Without the HTML control the page shows as plain text, which can still be selected and copied.
    bool OnInitDialog() override {
        ShowPageInDialog(hwnd_, IDC_ABOUT_HTML, LoadProgramPage(IDR_HTML_ABOUT));
        return Dialog::OnInitDialog();
    }
};
}  // namespace

void RunAboutBox(HWND owner) {
    AboutBox box(owner);
    if (box.DoModal() == -1) DiagLog(L"The about box could not be shown (error %lu)", GetLastError());
}
