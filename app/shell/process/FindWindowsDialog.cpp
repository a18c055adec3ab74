/*
 * Lists the windows whose class name matches the text typed into the dialog, then acts on a listed
 * window through a context menu. FindWindowsOfClass walks each top-level window and all its
 * descendants through EnumWindows and EnumChildWindows. It passes a Search record through the
 * LPARAM so that every callback appends to one vector. Pressing OK runs Find, which fills a
 * two-column list view whose rows keep their window handle in the item's lParam, and remembers the
 * searched name. The context menu reads that handle back, greys the commands that need a live
 * window and runs the chosen one after the menu closes.
 */
#include "FindWindowsDialog.h"
#include <commctrl.h>
#include "ClassNameCompleter.h"
#include "DiagLog.h"
#include "Dialog.h"
#include "OutsideComponents.h"
#include "Settings.h"
#include "WindowActions.h"
#include "WindowInfo.h"
#include "resource.h"

namespace {
const wchar_t kPlacementKey[] = L"software\\Corvane\\Vistrel\\WindowSize-position\\Find-Window-Of-Class";
const outside::FitAnchor kAnchors[] = {{IDOK, 1}, {IDCANCEL, 1}, {IDC_FOUND_WINDOWS, 12}, {IDC_FIND_CLASS_NAME, 4},
                                       {-1, -1}};
const int kHandleColumnWidth = 75;
// Commands that need the row's window to exist still.
const UINT kWindowCommands[] = {ID_ENTRY_PROPERTIES, ID_ENTRY_MESSAGES, ID_ENTRY_FIND_IN_LIST};

// Carries the wanted name and the output vector through the enumeration callbacks' single LPARAM;
// it lives on FindWindowsOfClass's stack for the whole enumeration.
struct Search {
    const wchar_t* className;
    std::vector<HWND>* found;
};

// The class name is matched without regard to case, so a search for "button" also finds windows of
// class "Button".
void CheckWindow(HWND window, const Search& search) {
    WindowInfo info(window);
    if (info.ClassName().EqualsNoCase(search.className)) search.found->push_back(window);
}

BOOL CALLBACK CheckDescendant(HWND window, LPARAM search) {
    CheckWindow(window, *reinterpret_cast<const Search*>(search));
    return TRUE;
}

BOOL CALLBACK CheckTopLevel(HWND window, LPARAM search) {
    CheckWindow(window, *reinterpret_cast<const Search*>(search));
    // EnumChildWindows visits every descendant, not just direct children, so this call checks each
    // top-level window's whole subtree once; returning TRUE keeps both enumerations going to the
    // end.
    EnumChildWindows(window, CheckDescendant, search);
    return TRUE;
}

class FindWindowsDialog : public Dialog {
public:
    explicit FindWindowsDialog(HWND owner) : Dialog(IDD_FIND_WINDOWS, owner) {}

protected:
    // The columns are inserted before FitCaptionColumn, which sizes the caption column from column
    // 0's width; until that call the caption column has the handle column's width.
    bool OnInitDialog() override {
        list_ = GetDlgItem(hwnd_, IDC_FOUND_WINDOWS);
        completion_.Attach(GetDlgItem(hwnd_, IDC_FIND_CLASS_NAME), ClassNameCompleter::Kind::SystemFirst);
        outside::FitWindow(hwnd_, kPlacementKey, true, kAnchors);
        ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
        AddColumn(0, L"Handle", kHandleColumnWidth);
        AddColumn(1, L"Caption", kHandleColumnWidth);
        FitCaptionColumn();
        return Dialog::OnInitDialog();
    }

    // "&Find" lists the windows; the dialog stays open.
    void OnOK() override { Find(); }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        switch (message) {
        case WM_COMMAND:
            // Only commands that the class-name completer consumes are handled here; the rest, OK
            // and Cancel among them, fall through to the base dialog's handling.
            if (!completion_.OnCommand(wParam, lParam)) return false;
            result = TRUE;
            return true;
        // Refits the caption column but still returns false, so the resize goes on to the rest of
        // the dialog's handling.
        case WM_SIZE: FitCaptionColumn(); return false;
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) != list_) return false;
            // The coordinates go through short because they are signed and can be negative on a
            // monitor left of or above the primary one; a menu opened from the keyboard sends -1,
            // -1, which OnContextMenu handles.
            OnContextMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            result = TRUE;
            return true;
        }
        return false;
    }

private:
    void AddColumn(int index, const wchar_t* title, int width) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(title);
        column.cx = width;
        ListView_InsertColumn(list_, index, &column);
    }

    // Both columns fill the list, less the room of a vertical scroll bar.
    void FitCaptionColumn() {
        if (!list_) return;
        RECT client;
        GetClientRect(list_, &client);
        // Example: a 400-pixel client area with a 75-pixel handle column and a 17-pixel scroll bar
        // leaves 308 for the caption; when the list is narrower than the handle column plus the
        // bar, the negative result is clamped to 0.
        int width = client.right - ListView_GetColumnWidth(list_, 0) - GetSystemMetrics(SM_CXVSCROLL);
        ListView_SetColumnWidth(list_, 1, width > 0 ? width : 0);
    }

    WString ClassNameField() const {
        // Text longer than 1024 characters is cut at 1024, which leaves room for the terminator.
        wchar_t text[1025] = {};
        GetDlgItemTextW(hwnd_, IDC_FIND_CLASS_NAME, text, 1025);
        return text;
    }

    void Find() {
        ListView_DeleteAllItems(list_);
        // The name is kept for WatchClassOf, which falls back to it when a listed window has gone.
        searched_ = ClassNameField();
        int row = 0;
        // Rows follow FindWindowsOfClass's order, with each top-level window before its
        // descendants.
        for (HWND window : FindWindowsOfClass(searched_)) AddRow(row++, window);
    }

    void AddRow(int row, HWND window) {
        WString handle = WString::Formatted(L"0x%08x", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(window)));
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(handle.c_str());
        // The handle rides in the item's lParam, and SelectedWindow reads it back from there; the
        // caption is then set on the index the control returns, in case it differs from row.
        item.lParam = reinterpret_cast<LPARAM>(window);
        int index = ListView_InsertItem(list_, &item);
        WString caption = WindowInfo(window).WindowText();
        ListView_SetItemText(list_, index, 1, const_cast<wchar_t*>(caption.c_str()));
    }

    HWND SelectedWindow() const {
        // Only the first selected row counts; with none selected the result is null.
        int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
        if (row < 0) return nullptr;
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        ListView_GetItem(list_, &item);
        return reinterpret_cast<HWND>(item.lParam);
    }

    void OnContextMenu(POINT screen) {
        // No menu opens unless a row is selected, so the handle below names a listed window,
        // though that window may have been destroyed since.
        if (ListView_GetNextItem(list_, -1, LVNI_SELECTED) < 0) return;
        HWND window = SelectedWindow();
        if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);  // from the keyboard
        HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_CONTEXT_MENUS));
        // FIND_WINDOWS_MENU_INDEX picks this dialog's popup out of the shared context-menu
        // resource; once the menu is loaded, every path destroys it.
        HMENU popup = menu ? GetSubMenu(menu, FIND_WINDOWS_MENU_INDEX) : nullptr;
        if (!popup) {
            DiagLog(L"The find dialog's context menu is missing");
            if (menu) DestroyMenu(menu);
            return;
        }
        bool exists = IsWindow(window) != FALSE;
        // The commands in kWindowCommands are greyed when the window is gone; the watch command
        // stays enabled because WatchClassOf can fall back to the searched name.
        for (UINT id : kWindowCommands) EnableMenuItem(popup, id, MF_BYCOMMAND | (exists ? MF_ENABLED : MF_GRAYED));
        // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND, and 0
        // when the menu is dismissed; 0 matches no command in RunCommand, so nothing runs.
        UINT chosen = TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, hwnd_, nullptr);
        DestroyMenu(menu);
        RunCommand(chosen, window);
    }

    void RunCommand(UINT id, HWND window) {
        if (id == ID_ENTRY_WATCH_CLASS) {
            WatchClassOf(window);
            return;
        }
        if (!IsWindow(window)) return;  // it may have gone while the menu was open
        switch (id) {
        case ID_ENTRY_PROPERTIES: ShowProperties(window); break;
        case ID_ENTRY_MESSAGES: OpenMessageWindow(window); break;
        case ID_ENTRY_FIND_IN_LIST: SelectInWindowList(window); break;
        }
    }

    // The row's own spelling of the class while its window lives, else the
    // name searched for (the same class, case aside). The editor is owned by
    // this dialog, so closing it leaves the frame disabled under the dialog.
    void WatchClassOf(HWND window) {
        wchar_t className[256] = L"";
        // GetClassNameW returns 0 when it fails; the fallback copy is cut to 255 characters plus
        // the terminator.
        if (!IsWindow(window) || GetClassNameW(window, className, 256) == 0) lstrcpynW(className, searched_.c_str(), 256);
        WatchClassByName(className, hwnd_);
    }

    HWND list_ = nullptr;
    WString searched_;
    ClassNameCompleter completion_;
};
}  // namespace

std::vector<HWND> FindWindowsOfClass(const wchar_t* className) {
    std::vector<HWND> found;
    if (!className || !*className) return found;  // no window has an empty class name
    Search search = {className, &found};
    // EnumWindows fills the vector through search.found and returns only once the whole walk is
    // done.
    EnumWindows(CheckTopLevel, reinterpret_cast<LPARAM>(&search));
    return found;
}

void RunFindWindowsDialog(HWND owner) {
    FindWindowsDialog dialog(owner);
    // DoModal returns -1 when the dialog could not be created; the other results, Cancel among
    // them, are ignored.
    if (dialog.DoModal() == -1) DiagLog(L"The find dialog could not be shown (error %lu)", GetLastError());
}
