// A message view of a running Vistrel, seen from the test's process: found by
// its window's handle, read through the rows it reports as its text, and
// given commands as its toolbar and menus give them.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class RemoteMessageView {
public:
    // Waits for the view of the watched window (its frame's title names the
    // handle) inside the main frame; Valid() is false when none showed.
    RemoteMessageView(HWND mainFrame, HWND watched, DWORD timeoutMs = 30000);
    // A view already found.
    explicit RemoteMessageView(HWND view) : view_(view), list_(view ? GetDlgItem(view, 1) : nullptr) {}
    bool Valid() const { return view_ != nullptr; }
    HWND View() const { return view_; }
    HWND List() const { return list_; }

    // The rows as the view reports them; a row's own lines follow it after a tab.
    std::wstring Text() const;
    std::vector<std::wstring> Rows() const;
    // The first row whose first line is exactly `name` after its status column; -1 when none.
    int RowNamed(const std::wstring& name) const;
    bool Shows(const std::wstring& part, DWORD timeoutMs = 10000) const;
    // Selects the row and runs the command as the menu would; false when no such row shows.
    bool RunOnRow(const std::wstring& name, UINT command) const;
    void Command(UINT command) const;
    // A command whose handler may show a modal window, so nothing waits for it.
    void PostCommand(UINT command) const;
    // Closes the view's frame and waits until the view has gone.
    bool Close(DWORD timeoutMs = 10000) const;

private:
    HWND view_ = nullptr;
    HWND list_ = nullptr;
};

// Opens the message window of a window through Vistrel's "Messages of a
// window" dialog, as a user types the handle; false when the dialog never came.
bool OpenMessagesByHandle(HWND mainFrame, HWND window, DWORD timeoutMs = 10000);
// The first visible dialog (class "#32770") of the process with this title.
HWND WaitForDialog(DWORD processId, const wchar_t* title, DWORD timeoutMs = 10000);
