/*
 * Shows all class watches in a list box and edits them on a working copy taken at construction.
 * Add, Edit and Delete change records_ through the single-watch editor, and Refill rebuilds the
 * list after each change. Only OK writes the copy back through ReplaceClassWatches, so Cancel
 * discards every change. The window's size and position go through outside::FitWindow under a
 * placement key.
 */
#include <vector>
#include "ClassWatchDialogs.h"
#include "ClassWatchStore.h"
#include "Dialog.h"
#include "OutsideComponents.h"
#include "resource.h"

namespace {
const wchar_t kPlacementKey[] = L"software\\Corvane\\Vistrel\\WindowSize-position\\Class-Watch-List";
const outside::FitAnchor kAnchors[] = {{IDC_WATCH_ADD, 1}, {IDC_WATCH_EDIT, 1}, {IDC_WATCH_DELETE, 1},
                                       {IDOK, 1},          {IDCANCEL, 1},       {IDC_WATCH_CLASSES, 12},
                                       {-1, -1}};

class ClassWatchListDialog : public Dialog {
public:
    explicit ClassWatchListDialog(HWND owner) : Dialog(IDD_CLASS_WATCH_LIST, owner), records_(CopyClassWatches()) {}

protected:
    bool OnInitDialog() override {
        outside::FitWindow(hwnd_, kPlacementKey, true, kAnchors);
        Refill();
        return true;
    }
    void OnOK() override {
        ReplaceClassWatches(records_);
        EndDialog(hwnd_, IDOK);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) override {
        if (message != WM_COMMAND) return false;
        switch (LOWORD(wParam)) {
        case IDC_WATCH_ADD: Add(); break;
        case IDC_WATCH_EDIT: Edit(); break;
        case IDC_WATCH_DELETE: Delete(); break;
        case IDC_WATCH_CLASSES:
            if (HIWORD(wParam) == LBN_DBLCLK) Edit();
            break;
        default: return false;
        }
        result = TRUE;
        return true;
    }

private:
    HWND List() const { return GetDlgItem(hwnd_, IDC_WATCH_CLASSES); }

    // The list is sorted, so each line carries the index of its record.
    void Refill() {
        HWND list = List();
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (size_t index = 0; index < records_.size(); ++index) {
            LRESULT line = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(records_[index].className.c_str()));
            if (line >= 0) SendMessageW(list, LB_SETITEMDATA, line, static_cast<LPARAM>(index));
        }
        // Selects the first line so that Edit and Delete have a target; with no records both
        // buttons are disabled.
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        BOOL any = records_.empty() ? FALSE : TRUE;
        EnableWindow(GetDlgItem(hwnd_, IDC_WATCH_EDIT), any);
        EnableWindow(GetDlgItem(hwnd_, IDC_WATCH_DELETE), any);
    }
    // The record of the selected line; -1 without one.
    int SelectedRecord() const {
        LRESULT line = SendMessageW(List(), LB_GETCURSEL, 0, 0);
        if (line < 0) return -1;
        LRESULT index = SendMessageW(List(), LB_GETITEMDATA, line, 0);
        // Item data outside records_ counts as no selection.
        return index >= 0 && static_cast<size_t>(index) < records_.size() ? static_cast<int>(index) : -1;
    }
    void Add() {
        ClassWatch watch;
        // A watch is added only on OK; a cancelled Add leaves the records as they were.
        if (!RunClassWatchEditor(hwnd_, watch, true)) return;
        records_.push_back(watch);
        Refill();
    }
    void Edit() {
        int index = SelectedRecord();
        if (index < 0) return;
        // The editor writes into the record only on OK, so a cancelled edit needs no refill.
        if (RunClassWatchEditor(hwnd_, records_[index], true)) Refill();
    }
    void Delete() {
        int index = SelectedRecord();
        if (index < 0) return;
        // Erasing shifts the later indices down, which is why Refill rebuilds every line's item
        // data.
        records_.erase(records_.begin() + index);
        Refill();
    }

    std::vector<ClassWatch> records_;
};
}  // namespace

void RunClassWatchListDialog(HWND owner) {
    ClassWatchListDialog dialog(owner);
    dialog.DoModal();
}
