// Dialog: a modal dialog from a resource template. Its values travel between
// controls and members through DoDataExchange.
#pragma once
#include <windows.h>
#include "DataExchange.h"

class Dialog {
public:
    Dialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}
    virtual ~Dialog() = default;
    INT_PTR DoModal();
    HWND Handle() const { return hwnd_; }
    // Controls to members (saving) or members to controls; false keeps the dialog open.
    bool UpdateData(bool saving);

protected:
    virtual void DoDataExchange(DataExchange& exchange) {}
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Messages the dialog takes itself; return true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) { return false; }

    HWND hwnd_ = nullptr;

private:
    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    UINT templateId_;
    HWND parent_;
};
