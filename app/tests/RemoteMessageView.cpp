/*
 * Finds a message view inside another process's main frame by polling the frame's child windows
 * until it sees one of the view class that shows its list (child id 1) and whose frame title
 * starts with the watched handle. It then reads the view's text and splits it into rows. A row is
 * picked by name, and a command runs on it by selecting the list row and then sending WM_COMMAND
 * to the view. Sends use timeouts with SMTO_ABORTIFHUNG so a hung target cannot hold the test.
 * WaitForDialog and OpenMessagesByHandle drive the open-by-handle dialog the same way: post the
 * opening command, then poll the process's top-level dialogs.
 */
#include "RemoteMessageView.h"
#include <cwchar>
#include "ProgramWindow.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

namespace {
const UINT kOpenByHandleCommand = 1160;
const int kHandleEditId = 1152;

// Carried through EnumChildWindows' LPARAM: the title prefix to match in, and the first matching
// view out, which stays null when none matches.
struct ViewSearch {
    std::wstring titleStart;
    HWND view = nullptr;
};

// Returning FALSE stops the enumeration at the first match. Class and title buffers cut at 63 and
// 255 characters, so the prefix test sees only that much of the title.
BOOL CALLBACK FindView(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ViewSearch*>(param);
    wchar_t className[64] = {}, frameTitle[256] = {};
    GetClassNameW(window, className, 64);
    // The title read is the parent's, the view's frame, not the view's own.
    GetWindowTextW(GetParent(window), frameTitle, 256);
    // The list is made after the view window: a view counts once its list shows.
    if (wcscmp(className, L"Vistrel-view") == 0 &&
        wcsncmp(frameTitle, search->titleStart.c_str(), search->titleStart.size()) == 0 &&
        IsWindowVisible(GetDlgItem(window, 1))) {
        search->view = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

RemoteMessageView::RemoteMessageView(HWND mainFrame, HWND watched, DWORD timeoutMs) {
    wchar_t title[64];
    // The prefix is the handle as at least eight upper-case hex digits and a colon: a handle
    // 0x1A2B gives "Messages 00001A2B:".
    swprintf(title, 64, L"Messages %08lX:", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(watched)));
    ViewSearch search;
    search.titleStart = title;
    // The poll's result is ignored; on timeout search.view stays null, which leaves view_ and
    // list_ null and Valid() false.
    testsupport::PumpUntil(
        [&] {
            EnumChildWindows(mainFrame, FindView, reinterpret_cast<LPARAM>(&search));
            return search.view != nullptr;
        },
        timeoutMs);
    view_ = search.view;
    list_ = view_ ? GetDlgItem(view_, 1) : nullptr;
}

std::wstring RemoteMessageView::Text() const { return testsupport::FullTextOf(view_); }

std::vector<std::wstring> RemoteMessageView::Rows() const {
    std::wstring text = Text();
    std::vector<std::wstring> rows;
    // Splits at each CRLF unless the next line starts with a tab, which joins that line to the row
    // before. For example, "A\r\n\tx\r\nB" gives "A\r\n\tx" and "B". A trailing CRLF adds no empty
    // row, because at then equals the size.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(L"\r\n", at);
        while (end != std::wstring::npos && end + 2 < text.size() && text[end + 2] == L'\t')
            end = text.find(L"\r\n", end + 2);
        rows.push_back(text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
        if (end == std::wstring::npos) break;
        at = end + 2;
    }
    return rows;
}

int RemoteMessageView::RowNamed(const std::wstring& name) const {
    std::vector<std::wstring> rows = Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        // Only the row's first line counts; its continuation lines after a tab are ignored.
        std::wstring first = rows[row].substr(0, rows[row].find(L"\r\n"));
        size_t space = first.find(L") ");  // after "(S) " or "(P) "
        // A first line with no ") " never matches, and the comparison is exact and case-sensitive.
        if (space != std::wstring::npos && first.substr(space + 2) == name) return static_cast<int>(row);
    }
    return -1;
}

bool RemoteMessageView::Shows(const std::wstring& part, DWORD timeoutMs) const {
    return testsupport::PumpUntil([&] { return Text().find(part) != std::wstring::npos; }, timeoutMs);
}

bool RemoteMessageView::RunOnRow(const std::wstring& name, UINT command) const {
    int row = -1;
    // A rebuild brings the rows back a chunk at a time.
    if (!testsupport::PumpUntil([&] { return (row = RowNamed(name)) >= 0; }, 10000)) return false;
    DWORD_PTR ignored;
    // The send's reply is not checked, so the command below runs even if the selection send timed
    // out.
    SendMessageTimeoutW(list_, LB_SETCURSEL, row, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    // True means only that the row was found and the command was sent, not that the command did
    // anything.
    Command(command);
    return true;
}

void RemoteMessageView::Command(UINT command) const {
    DWORD_PTR ignored;
    SendMessageTimeoutW(view_, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
}

void RemoteMessageView::PostCommand(UINT command) const { PostMessageW(view_, WM_COMMAND, command, 0); }

bool RemoteMessageView::Close(DWORD timeoutMs) const {
    // The close goes to the frame, the view's parent, and is posted; the loop then waits until the
    // view handle is no longer a window.
    PostMessageW(GetParent(view_), WM_CLOSE, 0, 0);
    return testsupport::PumpUntil([&] { return !IsWindow(view_); }, timeoutMs);
}

HWND WaitForDialog(DWORD processId, const wchar_t* title, DWORD timeoutMs) {
    HWND found = nullptr;
    testsupport::PumpUntil(
        [&] {
            // Every dialog is checked and later matches overwrite earlier ones, so found holds the
            // last match in EnumWindows order.
            for (HWND dialog : TopLevelWindowsOf(processId, L"#32770")) {
                wchar_t text[256] = {};
                GetWindowTextW(dialog, text, 256);
                // A null title matches any visible dialog of the process.
                if (IsWindowVisible(dialog) && (!title || wcscmp(text, title) == 0)) found = dialog;
            }
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool OpenMessagesByHandle(HWND mainFrame, HWND window, DWORD timeoutMs) {
    DWORD processId = 0;
    GetWindowThreadProcessId(mainFrame, &processId);
    PostMessageW(mainFrame, WM_COMMAND, kOpenByHandleCommand, 0);
    HWND dialog = WaitForDialog(processId, L"Messages of a window", timeoutMs);
    if (!dialog) return false;
    std::wstring handle = testsupport::Widen(testsupport::HexOf(window));
    DWORD_PTR ignored;
    SendMessageTimeoutW(GetDlgItem(dialog, kHandleEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(handle.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    // OK is posted after the handle is typed; the function returns without waiting for the view,
    // which a caller can wait for with the RemoteMessageView constructor.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
}
