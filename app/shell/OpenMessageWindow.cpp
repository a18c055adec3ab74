/*
 * Opens the MDI child that shows a window's captured messages, or brings it forward. It finds the
 * messages document template by its resource id. If a document for the window already has a view,
 * that document's child is activated. Otherwise a new document is opened, bound to the window, and
 * its watch is started.
 */
#include "WindowActions.h"
#include "Application.h"
#include "DiagLog.h"
#include "DocTemplate.h"
#include "MdiFrame.h"
#include "View.h"
#include "VistrelDocMessages.h"
#include "resource.h"

namespace {
DocTemplate* MessagesTemplate(Application& application) {
    for (const auto& docTemplate : application.Templates()) {
        if (docTemplate->ResourceId() == IDR_MESSAGES) return docTemplate.get();
    }
    return nullptr;
}

bool ActivateExisting(MdiFrame& frame, HWND window) {
    for (CVistrelDocMessages* document : CVistrelDocMessages::AllFor(window)) {
        // A document with no view has no child window to activate, so the next document for the
        // same window is tried.
        if (document->Views().empty()) continue;
        // The first view's parent is the MDI child frame; only the first document that has a view
        // is activated.
        HWND child = GetParent(document->Views().front()->Handle());
        SendMessageW(frame.MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return true;
    }
    return false;
}
}  // namespace

// A window that is already gone still gets its (empty) message window: the
// user asked for it, and its title says it has no class name.
void OpenMessageWindow(HWND window) {
    Application* application = Application::Current();
    MdiFrame* frame = application ? application->MainFrame() : nullptr;
    DocTemplate* docTemplate = application ? MessagesTemplate(*application) : nullptr;
    if (!frame || !docTemplate) {
        DiagLog(L"No message window can be opened before the main frame exists");
        return;
    }
    if (ActivateExisting(*frame, window)) return;
    // The window is handed over through the callback given to OpenDocument, not after OpenDocument
    // returns.
    Document* document = docTemplate->OpenDocument(*frame, [&](Document& made) {
        static_cast<CVistrelDocMessages&>(made).SetWindow(window);
        return true;
    });
    if (!document) {
        // %8.8lX prints the handle as eight hexadecimal digits; the handle is cast to unsigned
        // long to match the format.
        DiagLog(L"Unable to create the message window for %8.8lX",
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
        return;
    }
    // The watch starts only once a document exists for the window.
    static_cast<CVistrelDocMessages*>(document)->StartWatch();
}
