// The small pop-up windows that mark a window on the screen (the picker's
// frame, the highlight flash, the tracking tooltip) share their class rules:
// registered on first use, unregistered when their object goes.
#pragma once
#include "Window.h"

class HighlightWindowClass {
public:
    HighlightWindowClass(const wchar_t* name, UINT style) : name_(name), style_(style) {}
    ~HighlightWindowClass() { UnregisterClassW(name_, Window::Instance()); }
    bool Register() const { return Window::RegisterWindowClass(name_, style_); }
    const wchar_t* Name() const { return name_; }

private:
    const wchar_t* name_;
    UINT style_;
};

// Limits the window to a frame along its edges (3 pixels at 96 DPI, scaled
// for the window's DPI), so it neither hides nor catches the pointer over
// what it surrounds.
void SetFrameRegion(HWND window, int width, int height);
// The frame's thickness in pixels at the window's DPI.
int FrameThickness(HWND window);
// A borderless, top-most tool window that never takes the activation.
bool CreateMarkerWindow(Window& window, const HighlightWindowClass& windowClass, HWND owner, const RECT& screen);
