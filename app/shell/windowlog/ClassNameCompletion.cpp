/*
 * Drops a list of matching words under an edit control and lets the user pick one. Attach
 * subclasses the field so FieldProc can take keys while the list shows. The dialog forwards
 * WM_COMMAND to OnCommand, whose EN_CHANGE runs Refresh, which matches the typed text and shows or
 * hides the popup list box. Choose copies the picked line into the field with filling_ set, so
 * that text change does not reopen the list. The popup is made on first need and kept, hidden or
 * shown, until the destructor.
 */
#include "ClassNameCompletion.h"
#include <commctrl.h>
#include <algorithm>

namespace {
constexpr UINT_PTR kSubclassId = 0x434E;  // any number, unique per window and procedure
constexpr int kMaxVisibleLines = 10;

// Compares only the first `length` characters, ignoring case in the invariant locale; a word
// shorter than the typed text never matches, e.g. "bu" matches "Button" but "Buttons" does not
// match "Button".
bool BeginsWith(const WString& word, const wchar_t* typed, size_t length) {
    return word.GetLength() >= static_cast<int>(length) &&
           CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, word.c_str(), static_cast<int>(length), typed,
                          static_cast<int>(length)) == CSTR_EQUAL;
}

// Case-insensitive order for the list lines.
bool LessNoCase(const WString& a, const WString& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; }
}  // namespace

ClassNameCompletion::~ClassNameCompletion() {
    // The subclass is removed only while the field still exists, since the field may already be
    // gone with its dialog.
    if (field_ && IsWindow(field_)) RemoveWindowSubclass(field_, FieldProc, kSubclassId);
    if (popup_ && IsWindow(popup_)) DestroyWindow(popup_);
}

std::vector<WString> ClassNameCompletion::Matches(const std::vector<WString>& words, const wchar_t* typed) {
    std::vector<WString> found;
    size_t length = wcslen(typed);
    // Empty text gives no matches, so clearing the field closes the list instead of listing every
    // word.
    if (length == 0) return found;
    for (const WString& word : words)
        if (BeginsWith(word, typed, length)) found.push_back(word);
    std::sort(found.begin(), found.end(), LessNoCase);
    return found;
}

void ClassNameCompletion::Attach(HWND field, std::vector<WString> words) {
    field_ = field;
    words_ = std::move(words);
    // The object's address is the reference data FieldProc reads, so the object must outlive the
    // subclass; the destructor removes it.
    SetWindowSubclass(field_, FieldProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

bool ClassNameCompletion::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND from = reinterpret_cast<HWND>(lParam);
    if (from && from == field_) {
        // filling_ skips the change that Choose's own SetWindowTextW causes.
        if (HIWORD(wParam) == EN_CHANGE && !filling_) Refresh();
        // Focus moving into the popup keeps the list; focus going anywhere else closes it.
        if (HIWORD(wParam) == EN_KILLFOCUS && GetFocus() != popup_) Hide();
        return true;
    }
    if (from && from == popup_) {
        // A click chooses; arrow keys in the field only move the selection.
        if (HIWORD(wParam) == LBN_SELCHANGE && (GetKeyState(VK_LBUTTON) & 0x8000))
            Choose(static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0)));
        if (HIWORD(wParam) == LBN_DBLCLK) Choose(static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0)));
        return true;
    }
    return false;
}

void ClassNameCompletion::Refresh() {
    int length = GetWindowTextLengthW(field_);
    // One slot more than the length for the terminator, e.g. 3 characters read into 4 slots.
    std::vector<wchar_t> typed(length + 1, L'\0');
    GetWindowTextW(field_, typed.data(), length + 1);
    std::vector<WString> matches = Matches(words_, typed.data());
    // A field that already holds the only match needs no list.
    if (matches.empty() || (matches.size() == 1 && matches[0] == WString(typed.data()))) {
        Hide();
        return;
    }
    ShowList(matches);
}

void ClassNameCompletion::ShowList(const std::vector<WString>& matches) {
    if (!popup_) {
        // Owned by the dialog: its notifications go there, and it closes with it.
        popup_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"LISTBOX", L"",
                                 WS_POPUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0,
                                 GetParent(field_), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!popup_) return;
        // The lines use the same font as the field's text.
        SendMessageW(popup_, WM_SETFONT, SendMessageW(field_, WM_GETFONT, 0, 0), FALSE);
        SetWindowSubclass(popup_, PopupProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    // Redraw is off while the lines are replaced, and InvalidateRect repaints the list once after
    // it is moved.
    SendMessageW(popup_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(popup_, LB_RESETCONTENT, 0, 0);
    for (const WString& match : matches) SendMessageW(popup_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(match.c_str()));
    SendMessageW(popup_, WM_SETREDRAW, TRUE, 0);
    RECT field;
    GetWindowRect(field_, &field);
    int lineHeight = static_cast<int>(SendMessageW(popup_, LB_GETITEMHEIGHT, 0, 0));
    // At most kMaxVisibleLines lines tall plus 2 pixels, e.g. 25 matches at 16-pixel lines give 10
    // × 16 + 2 = 162 pixels, and the scroll bar reaches the rest.
    int lines = std::min<int>(static_cast<int>(matches.size()), kMaxVisibleLines);
    // Screen coordinates from GetWindowRect place the list right under the field, at the field's
    // width.
    SetWindowPos(popup_, HWND_TOPMOST, field.left, field.bottom, field.right - field.left, lines * lineHeight + 2,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(popup_, nullptr, TRUE);
}

void ClassNameCompletion::Hide() {
    if (popup_) ShowWindow(popup_, SW_HIDE);
}

void ClassNameCompletion::MoveSelection(int step) {
    int count = static_cast<int>(SendMessageW(popup_, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    int current = static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0));
    int next = current < 0 ? (step > 0 ? 0 : count - 1) : std::max(0, std::min(count - 1, current + step));
    SendMessageW(popup_, LB_SETCURSEL, next, 0);
}

void ClassNameCompletion::Choose(int index) {
    // A negative index (no selection) or a failed length read chooses nothing.
    int length = index < 0 ? LB_ERR : static_cast<int>(SendMessageW(popup_, LB_GETTEXTLEN, index, 0));
    if (length == LB_ERR) return;
    std::vector<wchar_t> word(length + 1, L'\0');
    SendMessageW(popup_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(word.data()));
    Hide();
    // SetWindowTextW sends EN_CHANGE; with filling_ set, OnCommand does not run Refresh, so the
    // hidden list stays hidden.
    filling_ = true;
    SetWindowTextW(field_, word.data());
    filling_ = false;
    // The caret goes after the last character, and the field is flagged modified as if the word
    // had been typed.
    SendMessageW(field_, EM_SETSEL, length, length);
    SendMessageW(field_, EM_SETMODIFY, TRUE, 0);
    SetFocus(field_);
}

LRESULT CALLBACK ClassNameCompletion::FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) {
    auto* completion = reinterpret_cast<ClassNameCompletion*>(self);
    // Keys are taken only while the popup is visible; otherwise the field behaves as usual.
    if (completion->Shown()) {
        // While the list is open, Enter and Escape belong to it, not to the dialog's buttons.
        if (message == WM_GETDLGCODE && lParam) {
            const MSG* pending = reinterpret_cast<const MSG*>(lParam);
            if (pending->message == WM_KEYDOWN && (pending->wParam == VK_RETURN || pending->wParam == VK_ESCAPE))
                return DLGC_WANTMESSAGE | DefSubclassProc(hwnd, message, wParam, lParam);
        }
        if (message == WM_KEYDOWN) {
            switch (wParam) {
            case VK_DOWN: completion->MoveSelection(1); return 0;
            case VK_UP: completion->MoveSelection(-1); return 0;
            case VK_RETURN:
                completion->Choose(static_cast<int>(SendMessageW(completion->popup_, LB_GETCURSEL, 0, 0)));
                return 0;
            case VK_ESCAPE: completion->Hide(); return 0;
            }
        }
        // The dialog would beep at the characters of the keys taken above.
        if (message == WM_CHAR && (wParam == L'\r' || wParam == 27)) return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The list never takes the activation, so the dialog and its field keep the keyboard.
LRESULT CALLBACK ClassNameCompletion::PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR) {
    // Clicks still select lines, which reach OnCommand as LBN_SELCHANGE from the popup.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}
