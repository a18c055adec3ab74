// EditStylesDialog: builds a new style (or extended style) value for a window
// by moving named styles between the list of its current styles and the list
// of styles that can be added, and writes it into the window on OK.
#pragma once
#include <windows.h>
#include "Dialog.h"
#include "StyleTable.h"
#include "WindowInfo.h"

class EditStylesDialog : public Dialog {
public:
    EditStylesDialog(HWND owner, HWND window, bool extended);
    DWORD WorkingValue() const { return value_; }

    // Writes the value, then has the frame recalculated and redrawn; on
    // failure `reason` says why and nothing else is done.
    static bool ApplyStyleValue(HWND window, bool extended, DWORD value, WString& reason);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void AddTabs();
    void FillCurrentList();
    void FillOfferedList();
    const StyleList& TabStyles(int tab) const;
    void RemoveSelectedStyle();
    void AddSelectedStyle();
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

    WindowInfo info_;
    bool extended_;
    DWORD value_;
    StyleList classStyles_;
};
