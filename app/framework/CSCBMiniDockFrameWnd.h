// CSCBMiniDockFrameWnd: the small tool window that holds a floating bar. Its
// Close item reads "&Hide" and hides the bar; a double click on its caption
// docks the bar again where it was last docked.
#pragma once
#include "Window.h"

class CSizingControlBar;

class CSCBMiniDockFrameWnd : public Window {
public:
    bool CreateFor(CSizingControlBar& bar, HWND owner, POINT screenTopLeft);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CSizingControlBar* bar_ = nullptr;
};
