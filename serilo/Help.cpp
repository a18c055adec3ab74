// Opens "serilo.chm" through the HTML help control, looked up when first needed.
#include <windows.h>

#include "App.h"

namespace {

// Signature matching the ANSI HtmlHelp entry point, so the address from GetProcAddress can be
// called directly.
typedef HWND(WINAPI* HtmlHelpFunction)(HWND, LPCSTR, UINT, DWORD_PTR);
const UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC

// The lookup runs once, inside a function-local static initializer. A missing library or entry
// point leaves the cached pointer null, and later calls return that null without trying again.
HtmlHelpFunction HtmlHelpEntry() {
    static HtmlHelpFunction entry = [] {
        HMODULE control = LoadLibraryA("hhctrl.ocx");
        return control ? reinterpret_cast<HtmlHelpFunction>(GetProcAddress(control, "HtmlHelpA")) : nullptr;
    }();
    return entry;
}

}  // namespace

// A single message covers three failures: the file does not exist, the entry point is missing, or
// the help call returns no window. The help entry is only called once the file is known to exist.
void OpenHelpFile(HWND owner) {
    const std::string& file = App().helpFile;
    HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES || !htmlHelp ||
        !htmlHelp(GetDesktopWindow(), file.c_str(), kDisplayTopic, 0)) {
        std::string text = "Unable to open the help file " + file;
        ShowMessage(owner, text.c_str(), kProgramTitle, MB_ICONEXCLAMATION);
    }
}
