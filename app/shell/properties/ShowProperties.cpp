#include <memory>
#include "Application.h"
#include "DiagLog.h"
#include "DocTemplate.h"
#include "MdiFrame.h"
#include "ShowProperties.h"
#include "VistrelDocProperties.h"
#include "VistrelViewProperties.h"
#include "WindowActions.h"
#include "resource.h"

namespace {
DocTemplate* g_propertiesTemplate = nullptr;

unsigned long HandleNumber(HWND window) { return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)); }
}  // namespace

DocTemplate* RegisterPropertiesTemplate(Application& app) {
    g_propertiesTemplate = app.AddDocTemplate(std::make_unique<DocTemplate>(
        IDR_PROPERTIES, [] { return new CVistrelDocProperties; }, [] { return new CVistrelViewProperties; }));
    return g_propertiesTemplate;
}

// Every request opens a new view, also for a window that already has one.
void ShowProperties(HWND window) {
    Application* app = Application::Current();
    MdiFrame* frame = app ? app->MainFrame() : nullptr;
    if (!g_propertiesTemplate || !frame) {
        DiagLog(L"Properties of %8.8lX cannot be shown before the main window exists", HandleNumber(window));
        return;
    }
    bool opened = g_propertiesTemplate->OpenDocument(*frame, [&](Document& made) {
        static_cast<CVistrelDocProperties&>(made).SetWindow(window);
        return true;
    });
    if (!opened) DiagLog(L"The properties view of %8.8lX could not be created", HandleNumber(window));
}
