// CViewWithTooltips: a view whose toolbar buttons and child controls get
// their tooltip texts from the string table, under their command or control
// identifier. The whole string is the tooltip (no status-bar part).
#pragma once
#include "View.h"
#include "WString.h"

class CViewWithTooltips : public View {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool AnswerTooltipRequest(NMHDR* header);
    // The text the last wide request points at; it must outlive the request.
    WString tooltipText_;
};

// The tool's identifier: a control's own id when the tool is named by its window.
UINT TooltipToolId(UINT_PTR idFrom, UINT flags);
