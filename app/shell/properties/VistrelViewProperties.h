// CVistrelViewProperties: the properties page of one window in the HTML
// control, under a toolbar that refreshes the page, moves to related
// windows, finds the window in the list, opens its messages and saves the
// page. The page's copy links put single values on the clipboard.
#pragma once
#include "CommandTarget.h"
#include "ToolBar.h"
#include "ViewWithTooltips.h"
#include "WString.h"

class CVistrelDocProperties;

class CVistrelViewProperties : public CViewWithTooltips {
public:
    bool CreateView(HWND parent, Document* document) override;
    void OnInitialUpdate() override { BuildPage(); }
    void OnIdleUpdate() override;

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

    CVistrelDocProperties* Doc() const;
    HWND HtmlControl() const { return html_; }
    // The page as the template describes the window right now.
    WString PageText() const;
    // What "save" writes: the window as it is now, or, once the window has
    // gone, the page as last shown rather than a description of nothing.
    WString PageToSave() const;
    // True when the link was one of the page's copy links (then copied).
    bool OnLinkActivated(const wchar_t* target);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildPage();
    void Layout();

    void Save();
    void FindInWindowList();
    void Refresh() { BuildPage(); }
    void OpenMessages();
    void GoPrevious() { GoTo(Related(kPrevious)); }
    void GoNext() { GoTo(Related(kNext)); }
    void GoFirstChild() { GoTo(Related(kFirstChild)); }
    void GoParent() { GoTo(Related(kParent)); }
    void GoTo(HWND window);

    enum Relation { kPrevious, kNext, kFirstChild, kParent };
    HWND Related(Relation relation) const;
    void UpdateNeedsWindow(CommandState& state);
    void UpdatePrevious(CommandState& state) { state.enabled = Related(kPrevious) != nullptr; }
    void UpdateNext(CommandState& state) { state.enabled = Related(kNext) != nullptr; }
    void UpdateFirstChild(CommandState& state) { state.enabled = Related(kFirstChild) != nullptr; }
    void UpdateParent(CommandState& state) { state.enabled = Related(kParent) != nullptr; }

    static const CommandEntry<CVistrelViewProperties> kCommands[8];

    ToolBar toolBar_;
    HWND html_ = nullptr;
    WString shownPage_;
};
