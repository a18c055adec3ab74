// DragHighlight: the red-and-black frame that outlines the window under the
// pointer while the picker is dragged.
#pragma once
#include "HighlightWindowClass.h"

class DragHighlight : public Window {
public:
    DragHighlight();
    ~DragHighlight() override;
    static constexpr wchar_t kClassName[] = L"corvane-draghighlight";
    // Puts the frame around a screen rectangle; the window is made on first use.
    void MoveTo(const RECT& screen);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    HighlightWindowClass class_;
};
