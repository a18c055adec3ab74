/*
 * Flashes a frame around a live window, owned by the application's main frame when there is one
 * and by no window otherwise.
 */
#include "Application.h"
#include "FlashHighlight.h"
#include "MdiFrame.h"
#include "WindowActions.h"

void HighlightWindow(HWND window) {
    if (!IsWindow(window)) return;
    MdiFrame* frame = Application::Current() ? Application::Current()->MainFrame() : nullptr;
    FlashHighlight::Start(window, frame ? frame->Handle() : nullptr);
}
