// PropertyPage: one page of a PropertySheetDialog, from a dialog template. A page
// that was never opened keeps its values; an opened page hands its controls'
// values to its members when the sheet is accepted.
#pragma once
#include <windows.h>
#include <prsht.h>
#include "DataExchange.h"

class PropertyPage {
public:
    explicit PropertyPage(UINT templateId) : templateId_(templateId) {}
    virtual ~PropertyPage() = default;
    PROPSHEETPAGEW Describe();
    bool WasCreated() const { return hwnd_ != nullptr || created_; }
    bool WasApplied() const { return applied_; }

protected:
    virtual void DoDataExchange(DataExchange& exchange) {}
    virtual void OnInitPage() {}
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) { return false; }
    HWND hwnd_ = nullptr;

private:
    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    UINT templateId_;
    bool created_ = false;
    bool applied_ = false;
};
