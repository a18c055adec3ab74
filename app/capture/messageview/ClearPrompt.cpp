/*
 * Asks before a message list is cleared, unless the setting has turned the warning off. The box
 * with a "Don't show again" tick is a function bound by ordinal from a library beside the program.
 * Without that function, a plain yes/no box asks instead and the warning stays on.
 */
#include "ClearPrompt.h"
#include "CheckMessageBoxApi.h"
#include "DiagLog.h"
#include "StringUtil.h"
#include "ResourceText.h"
#include "Settings.h"
#include "resource.h"
#include "CommandIds.h"

namespace {
// The box lives in CVMessageBoxU.dll beside the program; bound once.
CheckMessageBoxFn BindCheckMessageBox() {
    // Runs on the first call only: the library is loaded and a miss is logged once, and later
    // calls get the stored pointer, null included.
    static CheckMessageBoxFn bound = [] {
        WString path = ModuleDirectory(nullptr) + L"\\CVMessageBoxU.dll";
        HMODULE module = LoadLibraryW(path);
        auto function = module ? reinterpret_cast<CheckMessageBoxFn>(
                                     GetProcAddress(module, MAKEINTRESOURCEA(kCheckMessageBoxOrdinal)))
                               : nullptr;
        if (!function) DiagLog(L"CVMessageBoxU.dll is missing: the clear warning has no \"Don't show again\" box");
        return function;
    }();
    return bound;
}
}  // namespace

bool ConfirmClearMessages(HWND owner) {
    Settings& settings = Settings::Instance();
    if (!settings.warnBeforeClearingMessages) return true;
    WString text = LoadResourceText(IDS_CLEAR_WARNING);
    WString caption = LoadResourceText(IDS_APP_TITLE);
    // No is the default button, so Enter alone keeps the list.
    const UINT type = MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION;
    CheckMessageBoxFn box = BindCheckMessageBox();
    if (!box) return MessageBoxW(owner, text, caption, type) == IDYES;
    BOOL dontShowAgain = FALSE;
    int answer = box(owner, text, caption, type, LoadResourceText(IDS_DONT_SHOW_AGAIN), &dontShowAgain);
    if (dontShowAgain) settings.warnBeforeClearingMessages = false;
    return answer == IDYES;
}
