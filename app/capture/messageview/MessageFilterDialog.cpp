/*
 * Runs the modal dialog that edits a set of message numbers to hide. The dialog works on its own
 * copy of the set. The left list shows every number in it that a decoder names, and the right list
 * shows the current tab's messages not in it. Double-clicks and the All and None buttons move
 * messages between the lists, keeping the copy and both lists in step. The tabs hold the generic
 * decoder and, when the watcher's decoder has one for the window's class, that class's decoder.
 * Only OK copies the result back to the caller's set.
 */
#include "MessageFilterDialog.h"
#include <commctrl.h>
#include <vector>
#include "CMessageDecoder.h"
#include "DiagLog.h"
#include "DialogPage.h"
#include "Dialog.h"
#include "OutsideComponents.h"
#include "Watcher.h"
#include "resource.h"

namespace {
const wchar_t kHelpText[] =
    L"<b>The left list</b><br>The left list is your current filter. Remove items by double-clicking on them.<p>"
    L"<b>The right list</b><br>On the right are the messages relevant to the current window type. Select the class "
    L"of window message using the tabs and then double-click on them to add them to the list on the left.<p>"
    L"if you make changes you don't wish to keep then press cancel.<p>"
    L"Once you are done press OK to apply the filter to the current message window.";

const wchar_t kPlacementKey[] = L"software\\Corvane\\Vistrel\\WindowSize-position\\Message-filter";

// Buttons keep to the bottom-right corner, the tabs and the right list grow
// both ways, the left list and the help text grow downwards.
const outside::FitAnchor kAnchors[] = {
    {IDOK, 3},  {IDCANCEL, 3},          {IDC_FILTER_ALL, 3},   {IDC_FILTER_NONE, 3}, {IDC_FILTER_TABS, 12},
    {IDC_FILTER_HIDDEN, 8}, {IDC_FILTER_HELP, 8}, {IDC_FILTER_SHOWN, 12}, {-1, -1},
};

// Clears first, so the target ends up equal to the source rather than the union of the two.
void CopySet(const NumberSet& from, NumberSet& to) {
    to.Clear();
    from.ForEach([&](UINT number) { to.Add(number); });
}

class MessageFilterDialog : public Dialog {
public:
    // The caller's set is copied, so edits stay in working_ until OK.
    MessageFilterDialog(HWND owner, const wchar_t* className, const NumberSet& hidden)
        : Dialog(IDD_MESSAGE_FILTER, owner), className_(className) {
        CopySet(hidden, working_);
    }
    const NumberSet& Working() const { return working_; }

protected:
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
    void AddTab(const MessageTypeDecoder& decoder);
    const MessageTypeDecoder* CurrentDecoder() const;
    static void AddItem(HWND list, const wchar_t* name, UINT number);
    static void RemoveNumber(HWND list, UINT number);
    void FillHidden();
    void FillShown();
    void ShowChosen();
    void HideChosen();
    void FilterAll();
    void FilterNone();

    const wchar_t* className_;
    NumberSet working_;
    // Both stay null when no decoder is available; then there are no tabs and both lists stay
    // empty.
    const MessageTypeDecoder* generic_ = nullptr;
    const MessageTypeDecoder* classDecoder_ = nullptr;
    // Maps tab index to decoder: entry 0 is the generic decoder and entry 1, when present, the
    // class decoder.
    std::vector<const MessageTypeDecoder*> tabs_;
};

bool MessageFilterDialog::OnInitDialog() {
    ShowPageInDialog(hwnd_, IDC_FILTER_HELP, kHelpText);
    outside::FitWindow(hwnd_, kPlacementKey, true, kAnchors);
    if (CMessageDecoder* decoder = WatcherDecoder()) {
        generic_ = &decoder->Generic();
        AddTab(*generic_);
        // An empty or null class name skips the class lookup, leaving only the generic tab.
        classDecoder_ = className_ && *className_ ? decoder->DecoderForClass(className_) : nullptr;
        if (classDecoder_) AddTab(*classDecoder_);
    } else {
        DiagLog(L"The message filter has no message names: the hook library is not loaded");
    }
    FillHidden();
    FillShown();
    return true;
}

void MessageFilterDialog::AddTab(const MessageTypeDecoder& decoder) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<wchar_t*>(decoder.DisplayName().c_str());
    // lParam records the decoder's position in tabs_; the item is appended at the end, so the tab
    // index and the tabs_ index agree.
    item.lParam = static_cast<LPARAM>(tabs_.size());
    SendMessageW(Control(IDC_FILTER_TABS), TCM_INSERTITEMW, tabs_.size(), reinterpret_cast<LPARAM>(&item));
    tabs_.push_back(&decoder);
}

const MessageTypeDecoder* MessageFilterDialog::CurrentDecoder() const {
    int tab = static_cast<int>(SendMessageW(Control(IDC_FILTER_TABS), TCM_GETCURSEL, 0, 0));
    // TCM_GETCURSEL gives -1 when no tab is selected; that and any index past tabs_ give null,
    // which callers treat as nothing to do.
    return tab >= 0 && tab < static_cast<int>(tabs_.size()) ? tabs_[tab] : nullptr;
}

void MessageFilterDialog::AddItem(HWND list, const wchar_t* name, UINT number) {
    LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // A failed add returns a negative code (LB_ERR or LB_ERRSPACE), so no item data is set.
    if (index >= 0) SendMessageW(list, LB_SETITEMDATA, index, number);
}

void MessageFilterDialog::RemoveNumber(HWND list, UINT number) {
    // Walks from the last item down, so deleting one does not shift the indexes still to be
    // checked; every item carrying the number is removed.
    for (int index = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1; index >= 0; --index) {
        if (static_cast<UINT>(SendMessageW(list, LB_GETITEMDATA, index, 0)) == number)
            SendMessageW(list, LB_DELETESTRING, index, 0);
    }
}

// A number that no table names stays in the set without a line of its own.
void MessageFilterDialog::FillHidden() {
    HWND list = Control(IDC_FILTER_HIDDEN);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    working_.ForEach([&](UINT number) {
        // The class decoder's name wins over the generic one for a number both tables hold.
        const MessageEntry* row = classDecoder_ ? classDecoder_->FindRow(number) : nullptr;
        if (!row && generic_) row = generic_->FindRow(number);
        if (row) AddItem(list, row->name, number);
    });
}

void MessageFilterDialog::FillShown() {
    HWND list = Control(IDC_FILTER_SHOWN);
    // Redraw is off while the list is emptied and refilled, and the final invalidate paints it
    // once.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    if (const MessageTypeDecoder* decoder = CurrentDecoder()) {
        for (int index = 0; index < decoder->RowCount(); ++index) {
            const MessageEntry& row = decoder->Row(index);
            if (!working_.Contains(row.message)) AddItem(list, row.name, row.message);
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Double-click on the right list: the message joins the filter.
void MessageFilterDialog::HideChosen() {
    HWND shown = Control(IDC_FILTER_SHOWN);
    const MessageTypeDecoder* decoder = CurrentDecoder();
    int index = static_cast<int>(SendMessageW(shown, LB_GETCURSEL, 0, 0));
    // No selection (LB_ERR, -1) or no current tab means there is nothing to move.
    if (index < 0 || !decoder) return;
    UINT number = static_cast<UINT>(SendMessageW(shown, LB_GETITEMDATA, index, 0));
    SendMessageW(shown, LB_DELETESTRING, index, 0);
    working_.Add(number);
    // The name comes from the current tab's table; the number joins working_ even if no row is
    // found.
    if (const MessageEntry* row = decoder->FindRow(number)) AddItem(Control(IDC_FILTER_HIDDEN), row->name, number);
}

// Double-click on the left list: the message leaves the filter.
void MessageFilterDialog::ShowChosen() {
    HWND hidden = Control(IDC_FILTER_HIDDEN);
    int index = static_cast<int>(SendMessageW(hidden, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    UINT number = static_cast<UINT>(SendMessageW(hidden, LB_GETITEMDATA, index, 0));
    SendMessageW(hidden, LB_DELETESTRING, index, 0);
    working_.Remove(number);
    // The right list shows only the current tab. A message named only by the other tab leaves the
    // left list without appearing on the right until that tab is chosen and FillShown runs.
    const MessageTypeDecoder* decoder = CurrentDecoder();
    if (const MessageEntry* row = decoder ? decoder->FindRow(number) : nullptr)
        AddItem(Control(IDC_FILTER_SHOWN), row->name, number);
}

void MessageFilterDialog::FilterAll() {
    const MessageTypeDecoder* decoder = CurrentDecoder();
    if (!decoder) return;
    HWND hidden = Control(IDC_FILTER_HIDDEN);
    for (int index = 0; index < decoder->RowCount(); ++index) {
        const MessageEntry& row = decoder->Row(index);
        if (working_.Contains(row.message)) continue;
        working_.Add(row.message);
        AddItem(hidden, row.name, row.message);
    }
    // Every message of the current tab is now in the filter, so the right list is simply emptied.
    SendMessageW(Control(IDC_FILTER_SHOWN), LB_RESETCONTENT, 0, 0);
}

// Only the current tab's messages leave the filter; those of the other tab stay.
void MessageFilterDialog::FilterNone() {
    const MessageTypeDecoder* decoder = CurrentDecoder();
    if (!decoder) return;
    HWND hidden = Control(IDC_FILTER_HIDDEN), shown = Control(IDC_FILTER_SHOWN);
    for (int index = 0; index < decoder->RowCount(); ++index) {
        const MessageEntry& row = decoder->Row(index);
        if (!working_.Contains(row.message)) continue;
        working_.Remove(row.message);
        // The left list is searched by number because the row's position in that list is not known
        // here.
        RemoveNumber(hidden, row.message);
        AddItem(shown, row.name, row.message);
    }
}

bool MessageFilterDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // Changing tabs refills only the right list; the left list already shows messages of both
        // tabs.
        if (header->idFrom == IDC_FILTER_TABS && header->code == TCN_SELCHANGE) {
            FillShown();
            return true;
        }
        return false;
    }
    if (message != WM_COMMAND) return false;
    switch (LOWORD(wParam)) {
    case IDC_FILTER_SHOWN:
        if (HIWORD(wParam) == LBN_DBLCLK) HideChosen();
        // Other list notifications, such as selection changes, are left to the default handling.
        return HIWORD(wParam) == LBN_DBLCLK;
    case IDC_FILTER_HIDDEN:
        if (HIWORD(wParam) == LBN_DBLCLK) ShowChosen();
        return HIWORD(wParam) == LBN_DBLCLK;
    case IDC_FILTER_ALL:
        FilterAll();
        return true;
    case IDC_FILTER_NONE:
        FilterNone();
        return true;
    }
    return false;
}
}  // namespace

bool RunMessageFilterDialog(HWND owner, const wchar_t* className, NumberSet& hidden) {
    MessageFilterDialog dialog(owner, className, hidden);
    INT_PTR answer = dialog.DoModal();
    // DoModal returns -1 when the dialog could not be made; GetLastError is read straight away for
    // the log.
    if (answer == -1) DiagLog(L"The message filter dialog could not be shown (error %lu)", GetLastError());
    if (answer != IDOK) return false;
    // Replaces the caller's set with the working copy, including numbers that no table names.
    CopySet(dialog.Working(), hidden);
    return true;
}
