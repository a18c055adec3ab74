/*
 * Keeps the process document type and shows the view of one process. RegisterProcessTemplate
 * stores the template in g_processTemplate, and ShowProcess does nothing without it. ShowProcess
 * reuses an open document for the same id when that document can be activated; otherwise it opens
 * a new one, which SetProcess fills in. SetProcess names the document and opens the process handle
 * that the document then owns.
 */
#include "VistrelDocProcessMemory.h"
#include <memory>
#include "Application.h"
#include "DiagLog.h"
#include "DocTemplate.h"
#include "MdiFrame.h"
#include "ProcessFacts.h"
#include "ShowDocument.h"
#include "VistrelViewProcessMemory.h"
#include "WindowInfo.h"
#include "resource.h"

namespace {
DocTemplate* g_processTemplate = nullptr;
const int kPathChars = 520;
}  // namespace

CVistrelDocProcessMemory::~CVistrelDocProcessMemory() {
    // The handle is closed only once SetProcess has run; a document whose setup never ran has no
    // handle to close.
    if (processSet_ && process_) CloseHandle(process_);
}

void CVistrelDocProcessMemory::SetProcess(DWORD processId) {
    // A second call closes the earlier handle before opening a new one.
    if (process_) CloseHandle(process_);
    processId_ = processId;
    processSet_ = true;
    wchar_t path[kPathChars] = {};
    ProcessImagePath(processId, path, kPathChars);
    imagePath_ = path;
    SetTitle(WString::Formatted(L"Process %d - %s", static_cast<int>(processId), path));
    // When this fails, process_ stays null and GetLastError still holds the last open attempt's
    // error for the log below.
    process_ = OpenProcessForFacts(processId, granted_);
    if (!process_) DiagLog(L"Process %lu could not be opened (error %lu); its page shows what the system lists", processId,
                           GetLastError());
}

DocTemplate* RegisterProcessTemplate(Application& app) {
    g_processTemplate = app.AddDocTemplate(std::make_unique<DocTemplate>(
        IDR_PROPERTIES, [] { return new CVistrelDocProcessMemory; }, [] { return new CVistrelViewProcessMemory; }));
    return g_processTemplate;
}

void ShowProcess(DWORD processId) {
    Application* app = Application::Current();
    MdiFrame* frame = app ? app->MainFrame() : nullptr;
    if (!g_processTemplate || !frame) {
        DiagLog(L"Process %lu cannot be shown before the main window exists", processId);
        return;
    }
    for (Document* open : g_processTemplate->Documents()) {
        // The cast holds because this template only makes CVistrelDocProcessMemory documents. A
        // document that cannot be activated is passed over, so a new one may be opened for the
        // same id.
        auto* document = static_cast<CVistrelDocProcessMemory*>(open);
        if (document->ProcessId() != processId || !ActivateDocument(document)) continue;
        document->UpdateAllViews(nullptr);  // the page as the process is now
        return;
    }
    // SetProcess runs inside the callback on the newly made document; returning true lets
    // OpenDocument go on.
    bool opened = g_processTemplate->OpenDocument(*frame, [&](Document& made) {
        static_cast<CVistrelDocProcessMemory&>(made).SetProcess(processId);
        return true;
    });
    if (!opened) DiagLog(L"The view of process %lu could not be created", processId);
}
