// StatisticsWindow: a message view's "Statistics" tool window. It counts the
// records of the view's capture (all of them, whatever the view hides) and
// draws a bar per message name, split into sent, posted and return values,
// above a strip of messages per second. It follows the capture on a timer, a
// few times a second, never per record; a bar of a message the view hides is
// drawn grey.
//
// A click on a bar, or Space on the bar chosen with the arrow keys, asks the
// view to hide or show that message; Ctrl+C copies the counts as text
// (MessageStatistics::Text). Closing destroys the window; the object stays.
#pragma once
#include <windows.h>
#include <vector>
#include "GrowableArray.h"
#include "MessageStatistics.h"
#include "Window.h"

class StatisticsEvents {
public:
    virtual ~StatisticsEvents() = default;
    // The records to count, in arrival order.
    virtual const GrowableArray<MessageRecord*>& StatisticsRecords() const = 0;
    // Whether the view hides this message now.
    virtual bool IsMessageHidden(const MessageCount& count) const = 0;
    // Hide the message when shown, show it when hidden.
    virtual void ToggleMessageHidden(const MessageCount& count) = 0;
};

class StatisticsWindow : public Window {
public:
    explicit StatisticsWindow(StatisticsEvents* events) : events_(events) {}
    ~StatisticsWindow() override;

    // Shows the window (made when closed) in front with the keyboard; false when it could not be made.
    bool Open(HWND owner, const wchar_t* title);
    bool IsOpen() const { return hwnd_ != nullptr; }
    // The capture was cleared: counting starts again.
    void Reset();
    // The view's filter changed: the bars' colours follow.
    void FilterChanged();
    const MessageStatistics& Statistics() const { return statistics_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Layout {
        RECT header, bars, strip;
        int rowHeight;
        int nameWidth;
        int rows;  // bars that fit
    };
    Layout Measure(HDC dc) const;
    bool CatchUp();
    void Paint(HDC dc);
    void DrawBars(HDC dc, const Layout& layout);
    void DrawStrip(HDC dc, const Layout& layout);
    void Click(POINT point);
    void Key(UINT key);
    void Toggle(int row);
    void Copy() const;

    StatisticsEvents* events_;
    MessageStatistics statistics_;
    size_t counted_ = 0;         // records of the capture counted so far
    bool catchingUp_ = false;    // a backlog is counted on a quick timer
    std::vector<const MessageCount*> order_;  // the bars, most frequent first
    int selected_ = 0;           // the bar the keyboard acts on
    HFONT font_ = nullptr;
};
