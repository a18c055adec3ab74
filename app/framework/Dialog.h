// Dialog: a modal or modeless dialog from a resource template. Its values
// travel between controls and members through DoDataExchange. A modeless one
// ends with DestroyWindow, never EndDialog; its owner's message loop feeds it.
#pragma once
#include <windows.h>
#include "DataExchange.h"

class Dialog {
public:
    Dialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}
    virtual ~Dialog() = default;
    INT_PTR DoModal();
    // A modeless dialog, hidden until shown unless its template says visible;
    // null when the template could not be made.
    HWND CreateModeless();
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
