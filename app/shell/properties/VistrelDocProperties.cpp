#include "VistrelDocProperties.h"

void CVistrelDocProperties::SetWindow(HWND window) {
    window_ = window;
    info_.SetWindow(window);
    SetTitle(WString::Formatted(L"Properties %s: (%s)", info_.HandleText().c_str(), info_.ClassName().c_str()));
}
