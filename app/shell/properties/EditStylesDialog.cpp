/*
 * Edits a window's style or extended style word in a modal dialog and writes it back. The
 * constructor reads the current value into value_. OnInitDialog shows the help, fits the layout,
 * adds a Generic tab and, for plain styles whose class has styles of its own, a class tab, then
 * fills both lists. Double-clicks move entries between the current and offered lists, setting or
 * clearing their bits in value_, and the selected tab picks which table is offered. OnOK writes
 * value_ through ApplyStyleValue and ends with IDOK, or with IDABORT after a message box.
 */
#include "EditStylesDialog.h"
#include <commctrl.h>
#include "Application.h"
#include "DialogPage.h"
#include "MdiFrame.h"
#include "OutsideComponents.h"
#include "WindowActions.h"
#include "resource.h"

namespace {
const wchar_t kPlacementKey[] = L"software\\Corvane\\Vistrel\\WindowSize-position\\edit-styles";
const outside::FitAnchor kAnchors[] = {{IDOK, 3},
                                       {IDCANCEL, 3},
                                       {IDC_STYLE_TABS, 12},
                                       {IDC_CURRENT_STYLES, 8},
                                       {IDC_STYLE_HELP, 8},
                                       {IDC_OFFERED_STYLES, 12},
                                       {-1, -1}};
const wchar_t kHelpText[] =
    L"<b>The left list</b><br>The left list contains the current styles. Remove items by double-clicking on them."
    L"<p><b>The right list</b><br>On the right are the styles relevant to the current window type. Select the "
    L"class of window style using the tabs and then double-click on them to add them to the list on the left.";
const wchar_t kTitle[] = L"Edit window styles";

int StyleIndex(bool extended) { return extended ? GWL_EXSTYLE : GWL_STYLE; }

void AddStyleLine(HWND list, const wchar_t* name, DWORD value) {
    LRESULT line = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The entry's bits are stored as the line's item data so that removing or adding it later
    // knows what to change; a negative result means the line was not added and gets no data.
    if (line >= 0) SendMessageW(list, LB_SETITEMDATA, line, static_cast<LPARAM>(value));
}

WString SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW leaves `text` null when the system has no message for the code; the error
    // number is shown then.
    WString reason = text ? WString(text) : WString::Formatted(L"The system refused the change (error %lu).", error);
    if (text) LocalFree(text);
    // System messages end in a line break, which would otherwise end up inside the message box
    // text.
    reason.TrimRight();
    return reason;
}

HWND FrameWindow() {
    MdiFrame* frame = Application::Current() ? Application::Current()->MainFrame() : nullptr;
    // With no application or frame the dialog simply has no owner.
    return frame ? frame->Handle() : nullptr;
}

void RunStyleEditor(HWND window, bool extended) {
    // A window that is gone before the dialog opens gets no dialog at all.
    if (!IsWindow(window)) return;
    EditStylesDialog dialog(FrameWindow(), window, extended);
    dialog.DoModal();
}
}  // namespace

EditStylesDialog::EditStylesDialog(HWND owner, HWND window, bool extended)
    : Dialog(IDD_EDIT_STYLES, owner), info_(window), extended_(extended),
      value_(static_cast<DWORD>(GetWindowLongW(window, StyleIndex(extended)))) {
    info_.ClassName();  // kept for the messages, in case the window goes
}

bool EditStylesDialog::ApplyStyleValue(HWND window, bool extended, DWORD value, WString& reason) {
    if (!IsWindow(window)) {
        reason = L"The window no longer exists.";
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    // SetWindowLongW returns 0 both on failure and when the old value was 0, so the last error was
    // cleared first and only 0 with an error set counts as failure.
    LONG previous = SetWindowLongW(window, StyleIndex(extended), static_cast<LONG>(value));
    DWORD error = GetLastError();
    if (previous == 0 && error != ERROR_SUCCESS) {
        // The window may vanish during the call itself, so it is checked again to choose the
        // message.
        reason = IsWindow(window) ? SystemErrorText(error) : WString(L"The window no longer exists.");
        return false;
    }
    // SWP_FRAMECHANGED makes the window recompute its frame for the new style; position, size and
    // Z order are left as they are.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return true;
}

bool EditStylesDialog::OnInitDialog() {
    ShowPageInDialog(hwnd_, IDC_STYLE_HELP, kHelpText);
    outside::FitWindow(hwnd_, kPlacementKey, true, kAnchors);
    AddTabs();
    FillCurrentList();
    FillOfferedList();
    return true;
}

void EditStylesDialog::AddTabs() {
    HWND tabs = Item(IDC_STYLE_TABS);
    TCITEMW tab = {};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(L"Generic");
    TabCtrl_InsertItem(tabs, 0, &tab);
    // Extended styles get only the Generic tab.
    if (extended_) return;
    classStyles_ = ListClassStyles(info_);
    // No class tab is added when the class has no styles of its own, so tab 1 exists only with
    // class styles.
    if (classStyles_.GetSize() == 0) return;
    WString className = info_.ClassName();
    tab.pszText = const_cast<wchar_t*>(className.c_str());
    TabCtrl_InsertItem(tabs, 1, &tab);
}

void EditStylesDialog::FillCurrentList() {
    // The list shows the named styles whose bits are set in value_.
    StyleList matched = extended_ ? ListMatchedExStyles(value_) : ListMatchedStyles(info_, value_);
    HWND list = Item(IDC_CURRENT_STYLES);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const StyleEntry& entry : matched) AddStyleLine(list, entry.name, entry.value);
}

const StyleList& EditStylesDialog::TabStyles(int tab) const {
    // Tab 1 means the class tab only for plain styles; any other index, including -1 when no tab
    // is selected, gives the generic table.
    if (tab == 1 && !extended_) return classStyles_;
    return extended_ ? ListGenericExStyles() : ListGenericStyles();
}

void EditStylesDialog::FillOfferedList() {
    HWND list = Item(IDC_OFFERED_STYLES);
    // Redrawing is off while the list is refilled so it is not repainted for each line; the
    // invalidate repaints it once at the end.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const StyleEntry& entry : TabStyles(TabCtrl_GetCurSel(Item(IDC_STYLE_TABS))))
        if ((entry.value & value_) == 0) AddStyleLine(list, entry.name, entry.value);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void EditStylesDialog::RemoveSelectedStyle() {
    HWND list = Item(IDC_CURRENT_STYLES);
    LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (line < 0) return;
    // The removed entry's bits are cleared from value_, and the offered list is rebuilt so the
    // style is offered again.
    value_ &= ~static_cast<DWORD>(SendMessageW(list, LB_GETITEMDATA, line, 0));
    SendMessageW(list, LB_DELETESTRING, line, 0);
    FillOfferedList();
}

// The offered list is not filled again: styles that now overlap the value
// stay offered until the tab changes.
void EditStylesDialog::AddSelectedStyle() {
    HWND offered = Item(IDC_OFFERED_STYLES);
    LRESULT line = SendMessageW(offered, LB_GETCURSEL, 0, 0);
    if (line < 0) return;
    LRESULT length = SendMessageW(offered, LB_GETTEXTLEN, line, 0);
    if (length < 0) return;
    WString name;
    // Room for the terminating null beyond the reported length.
    wchar_t* buffer = name.GetBuffer(static_cast<int>(length) + 1);
    SendMessageW(offered, LB_GETTEXT, line, reinterpret_cast<LPARAM>(buffer));
    name.ReleaseBuffer();
    DWORD value = static_cast<DWORD>(SendMessageW(offered, LB_GETITEMDATA, line, 0));
    AddStyleLine(Item(IDC_CURRENT_STYLES), name, value);
    value_ |= value;
    SendMessageW(offered, LB_DELETESTRING, line, 0);
}

void EditStylesDialog::OnOK() {
    WString reason;
    if (!ApplyStyleValue(info_.Window(), extended_, value_, reason)) {
        WString text = WString::Formatted(L"The %s of window %8.8lX (class %s) could not be changed.\n\n%s",
                                          extended_ ? L"extended styles" : L"styles",
                                          static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(info_.Window())),
                                          info_.ClassName().IsEmpty() ? L"unknown" : info_.ClassName().c_str(),
                                          reason.c_str());
        MessageBoxW(hwnd_, text, kTitle, MB_OK | MB_ICONEXCLAMATION);
        // IDABORT tells the caller of DoModal that the change failed, as opposed to IDCANCEL.
        EndDialog(hwnd_, IDABORT);
        return;
    }
    EndDialog(hwnd_, IDOK);
}

bool EditStylesDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Any other notification is left to the default handling.
        if (header->idFrom != IDC_STYLE_TABS || header->code != TCN_SELCHANGE) return false;
        FillOfferedList();
        result = TRUE;
        return true;
    }
    // Only double-clicks are handled, and only in the two style lists.
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_DBLCLK) return false;
    if (LOWORD(wParam) == IDC_CURRENT_STYLES) RemoveSelectedStyle();
    else if (LOWORD(wParam) == IDC_OFFERED_STYLES) AddSelectedStyle();
    else return false;
    result = TRUE;
    return true;
}

void EditWindowStyles(HWND window) { RunStyleEditor(window, false); }
void EditWindowExStyles(HWND window) { RunStyleEditor(window, true); }
