// TrackingToolTip: the bordered pop-up that describes the window under the
// picker, an HTML page sized to its content.
#pragma once
#include "HighlightWindowClass.h"
#include "WString.h"

class TrackingToolTip : public Window {
public:
    TrackingToolTip();
    ~TrackingToolTip() override;
    static constexpr wchar_t kClassName[] = L"corvane-TrackingToolTip";
    // Shows the page at (left, top), or on the far side of (right, bottom)
    // when it would not fit the work area there.
    void Show(HWND owner, const RECT& target, const WString& html);
    HWND Page() const { return page_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateTip(HWND owner);
    HighlightWindowClass class_;
    HWND page_ = nullptr;
};
