#include "ShowDocument.h"
#include "Application.h"
#include "Document.h"
#include "MdiFrame.h"
#include "View.h"

bool ActivateDocument(Document* document) {
    Application* app = Application::Current();
    MdiFrame* frame = app ? app->MainFrame() : nullptr;
    if (!frame || !document || document->Views().empty()) return false;
    HWND child = GetParent(document->Views().front()->Handle());
    if (!child) return false;
    if (IsIconic(child)) SendMessageW(frame->MdiClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    SendMessageW(frame->MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    return true;
}
