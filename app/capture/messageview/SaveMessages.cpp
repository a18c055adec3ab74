/*
 * Turns a record list into a file. SavedFormatOf picks XML, text or CSV from the dialog's filter
 * index and the file name, and WriteSavedMessages builds the whole text in memory and writes it as
 * UTF-8. ReplaceWithSavedMessages routes that write through a temporary file beside the target.
 * SaveMessagesAs runs the save dialog and reports a failed write in the system's own words from
 * SystemReason.
 */
#include "SaveMessages.h"
#include <commdlg.h>
#include "CommandIds.h"
#include "DiagLog.h"
#include "ResourceText.h"
#include "SavedMessagesCsv.h"
#include "SavedMessagesText.h"
#include "TextFile.h"

WString SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, freed with LocalFree below; a length of 0 means it had no
    // text, and the bare code number is shown instead.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // System texts end in a line break, trimmed here so that the reason fits on one line of a log
    // or a box.
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L' '))
        --length;
    WString reason = length ? WString(text, static_cast<int>(length)) : WString::Formatted(L"Error %lu", error);
    if (text) LocalFree(text);
    return reason;
}

namespace {
void ReportSaveFailure(HWND owner, const wchar_t* path, DWORD error) {
    WString reason = SystemReason(error);
    DiagLog(L"The messages could not be saved to %s: %s (error %lu)", path, reason.c_str(), error);
    WString text = WString::Formatted(L"The messages could not be saved to\n%s\n\n%s", path, reason.c_str());
    MessageBoxW(owner, text, LoadResourceText(IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

SavedMessagesFormat SavedFormatOf(const wchar_t* path, int filterIndex) {
    size_t length = wcslen(path);
    // Example: "log.CSV" with the XML type chosen still gives CSV, and "log.txt" under "All Files"
    // (index 4) gives text.
    if (filterIndex == kSaveAsCsv || (length >= 4 && _wcsicmp(path + length - 4, L".csv") == 0)) return kSaveAsCsv;
    return filterIndex == kSaveAsXml ? kSaveAsXml : kSaveAsText;
}

bool WriteSavedMessages(const wchar_t* path, int filterIndex, const GrowableArray<MessageRecord*>& records) {
    std::wstring text;
    switch (SavedFormatOf(path, filterIndex)) {
        case kSaveAsXml: text = SavedMessagesXml(records); break;
        case kSaveAsCsv: text = SavedMessagesCsv(records); break;
        default: text = SavedMessagesText(records); break;
    }
    return WriteTextFileUtf8(path, text.c_str());
}

WString SavedMessagesTempPath(const wchar_t* path) {
    return WString::Formatted(L"%s.%lu.tmp", path, GetCurrentProcessId());
}

bool ReplaceWithSavedMessages(const wchar_t* path, int filterIndex, const GrowableArray<MessageRecord*>& records) {
    WString temp = SavedMessagesTempPath(path);
    // The move runs only after a complete write; a failure of either step falls through to the
    // cleanup.
    if (WriteSavedMessages(temp, filterIndex, records) &&
        MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The error is read first because DeleteFileW can overwrite it; it is then put back for the
    // caller.
    DWORD error = GetLastError();
    DeleteFileW(temp);
    SetLastError(error);
    return false;
}

bool SaveMessagesAs(HWND owner, const GrowableArray<MessageRecord*>& records) {
    // The name first offered in the dialog; lpstrDefExt adds ".xml" when the user types no
    // extension.
    wchar_t path[MAX_PATH] = L"messages";
    OPENFILENAMEW dialog = {sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"XML Files (*.xml)\0*.xml\0Text files (*.txt)\0*.txt\0CSV (comma separated) (*.csv)\0*.csv\0"
                          L"All Files (*.*)\0*.*\0";
    dialog.nFilterIndex = kSaveAsXml;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"xml";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameW(&dialog)) return false;
    DiagLog(L"Saving %u messages to %s (file type %lu)", static_cast<unsigned>(records.GetSize()), path,
            static_cast<unsigned long>(dialog.nFilterIndex));
    // Written straight to the chosen path; the error code is read as the next step after a
    // failure, before logging or the message box can change it.
    if (WriteSavedMessages(path, static_cast<int>(dialog.nFilterIndex), records)) return true;
    ReportSaveFailure(owner, path, GetLastError());
    return false;
}
