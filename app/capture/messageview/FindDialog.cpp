/*
 * Runs the message view's modeless Find dialog. Open makes the window from an initial request or
 * brings the existing one forward. Request reads the text, case, whole-word and direction
 * controls, and OK or Mark All pass such a request to the events object. The window registers with
 * the application on init and unregisters on WM_DESTROY. WM_NCDESTROY clears hwnd_, which makes
 * IsOpen false and lets the next Open build a new window.
 */
#include "FindDialog.h"
#include "Application.h"
#include "resource.h"


namespace {
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::wstring ControlText(HWND control) {
    int length = GetWindowTextLengthW(control);
    // The buffer holds the length plus the terminator; the resize keeps only the characters
    // GetWindowTextW actually copied, which can be fewer.
    std::wstring text(length + 1, L'\0');
    text.resize(GetWindowTextW(control, &text[0], length + 1));
    return text;
}
}  // namespace

FindDialog::FindDialog(HWND owner, FindDialogEvents* events) : Dialog(IDD_FIND_MESSAGE, owner), events_(events) {}

FindDialog::~FindDialog() { Close(); }

bool FindDialog::Open(const FindRequest& initial) {
    // An open window keeps what the user typed; initial is used only when a new window is made,
    // read by OnInitDialog through initial_.
    if (!hwnd_) {
        initial_ = initial;
        if (!CreateModeless()) return false;
    }
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    HWND text = GetDlgItem(hwnd_, IDC_FIND_TEXT);
    SetFocus(text);
    // Selects all of the text, so typing replaces the previous search.
    SendMessageW(text, EM_SETSEL, 0, -1);
    return true;
}

void FindDialog::Close() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void FindDialog::SetStatus(const wchar_t* text) {
    if (hwnd_) SetDlgItemTextW(hwnd_, IDC_FIND_STATUS, text);
}

FindRequest FindDialog::Request(FindAction action) const {
    FindRequest request;
    request.action = action;
    // Without a window, the request carries only the action and FindRequest's defaults.
    if (!hwnd_) return request;
    request.query.text = ControlText(GetDlgItem(hwnd_, IDC_FIND_TEXT));
    request.query.matchCase = IsChecked(hwnd_, IDC_FIND_MATCH_CASE);
    request.query.wholeWord = IsChecked(hwnd_, IDC_FIND_WHOLE_WORD);
    request.direction = IsChecked(hwnd_, IDC_FIND_UP) ? FindDirection::kUp : FindDirection::kDown;
    return request;
}

void FindDialog::Fill(const FindRequest& request) {
    SetDlgItemTextW(hwnd_, IDC_FIND_TEXT, request.query.text.c_str());
    CheckDlgButton(hwnd_, IDC_FIND_MATCH_CASE, request.query.matchCase ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, IDC_FIND_WHOLE_WORD, request.query.wholeWord ? BST_CHECKED : BST_UNCHECKED);
    bool up = request.direction == FindDirection::kUp;
    CheckRadioButton(hwnd_, IDC_FIND_UP, IDC_FIND_DOWN, up ? IDC_FIND_UP : IDC_FIND_DOWN);
}

bool FindDialog::OnInitDialog() {
    Fill(initial_);
    if (Application* application = Application::Current()) application->AddModelessDialog(hwnd_);
    return true;
}

void FindDialog::OnOK() {
    if (events_) events_->OnFindRequested(Request(FindAction::kFindNext));
}

void FindDialog::OnCancel() { Close(); }

bool FindDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_FIND_MARK_ALL) return false;
        if (events_) events_->OnFindRequested(Request(FindAction::kMarkAll));
        result = TRUE;
        return true;
    case WM_DESTROY:
        if (Application* application = Application::Current()) application->RemoveModelessDialog(hwnd_);
        return false;
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        return false;
    }
    return false;
}
