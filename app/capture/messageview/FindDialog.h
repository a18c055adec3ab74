// FindDialog: the message view's modeless "Find" dialog. It reads the text
// and options the user typed and hands each "Find Next" or "Mark All" to its
// view; the view runs the search and writes how it ended into the status line.
// Closing destroys the dialog's window; the object stays and can show it again.
#pragma once
#include <windows.h>
#include "Dialog.h"
#include "MessageFind.h"

class FindDialogEvents {
public:
    virtual ~FindDialogEvents() = default;
    virtual void OnFindRequested(const FindRequest& request) = 0;
};

class FindDialog : private Dialog {
public:
    FindDialog(HWND owner, FindDialogEvents* events);
    ~FindDialog() override;
    FindDialog(const FindDialog&) = delete;
    FindDialog& operator=(const FindDialog&) = delete;

    // Shows the dialog, made anew with `initial`'s text and options when it
    // was closed, with its text selected and focused; false when it could not be made.
    bool Open(const FindRequest& initial);
    void Close();
    bool IsOpen() const { return hwnd_ != nullptr; }
    HWND Handle() const { return hwnd_; }
    void SetStatus(const wchar_t* text);
    // The text and options as they stand in the dialog.
    FindRequest Request(FindAction action) const;

private:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void Fill(const FindRequest& request);

    FindDialogEvents* events_;
    FindRequest initial_;
};
