// FlashHighlight: a red frame that blinks four times around a window and then
// goes away by itself, so the user sees where the window is. Several can run
// at once; each deletes itself after its last tick.
#pragma once
#include "HighlightWindowClass.h"

class FlashHighlight : public Window {
public:
    static constexpr wchar_t kClassName[] = L"corvane-highlight";
    static constexpr UINT_PTR kTimer = 1;
    static constexpr UINT kTickMs = 125;
    static constexpr int kLastTick = 8;
    // Starts the flash around `target`; the frame is owned by `owner`.
    static void Start(HWND target, HWND owner);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    FlashHighlight();
    void OnTick();
    HighlightWindowClass class_;
    bool visible_ = true;
    int ticks_ = 0;
};
