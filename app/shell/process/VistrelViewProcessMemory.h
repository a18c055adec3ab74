// CVistrelViewProcessMemory: the page of one process under the properties
// toolbar, whose commands do not apply to a process and stay disabled. The
// page's window links open properties views. When the process ends while
// the view is open, the page is built again and says so.
#pragma once
#include "ToolBar.h"
#include "ViewWithTooltips.h"

class CVistrelDocProcessMemory;

class CVistrelViewProcessMemory : public CViewWithTooltips {
public:
    ~CVistrelViewProcessMemory() override;
    bool CreateView(HWND parent, Document* document) override;
    void OnInitialUpdate() override { BuildPage(); }
    void OnUpdate(View* sender, LPARAM hint, void* object) override { BuildPage(); }
    void OnIdleUpdate() override;
    bool OnUpdateCommand(CommandState& state) override;

    CVistrelDocProcessMemory* Doc() const;
    HWND HtmlControl() const { return html_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildPage();
    void Layout();
    bool IsToolBarCommand(UINT id) const;
    void WatchForEnd();
    void StopWatchingForEnd();
    static void CALLBACK OnProcessEnded(void* view, BOOLEAN timedOut);
    static constexpr UINT kProcessEnded = WM_APP + 0x51;

    ToolBar toolBar_;
    HWND html_ = nullptr;
    HANDLE endWait_ = nullptr;
};
