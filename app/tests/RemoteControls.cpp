/*
 * Reads and drives tree views, list views and tab controls that belong to another process. Their
 * messages take pointers, so each request is written into memory allocated in the owner process,
 * the message is sent, and the answer is read back from there. RemoteTree and RemoteListView keep
 * one such block for their whole lifetime, with the request at its start and any text from byte
 * 256 on; RemoteTabRect allocates a block for each call. MenuRowsAsDrawn reads a menu's rows from
 * screen pixels instead, and ListFollowsHideAndShow uses RemoteTree to check that a tree follows a
 * helper window as it is hidden and shown again.
 */
#include "RemoteControls.h"
#include "ScreenPixels.h"
#include "TestSupport.h"

namespace {
// The text area starts at byte 256 and holds 512 wide characters, so it ends at byte 1280, inside
// this block.
const SIZE_T kRemoteBytes = 4096;
const int kTextChars = 512;

// Returns null if the process cannot be opened with these rights; the readers then return empty
// values.
HANDLE OpenOwner(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
                       process);
}
}  // namespace

RemoteTree::RemoteTree(HWND tree) : tree_(tree), process_(OpenOwner(tree)) {
    // remote_ stays null when the process cannot be opened or the allocation fails, and every
    // method checks it first.
    if (process_)
        remote_ = static_cast<BYTE*>(
            VirtualAllocEx(process_, nullptr, kRemoteBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteTree::~RemoteTree() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

bool RemoteTree::ReadItem(HTREEITEM item, UINT mask, TVITEMW& out, std::wstring* text) {
    if (!remote_ || !item) return false;
    TVITEMW request = {};
    request.mask = mask | TVIF_HANDLE;
    request.hItem = item;
    // The label goes 256 bytes past the request, so the control does not write it over the
    // structure.
    wchar_t* remoteText = reinterpret_cast<wchar_t*>(remote_ + 256);
    request.pszText = remoteText;
    request.cchTextMax = kTextChars;
    if (!WriteProcessMemory(process_, remote_, &request, sizeof request, nullptr)) return false;
    if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote_))) return false;
    // The structure is copied back whole, so out.pszText holds an address in the other process and
    // must not be read here.
    if (!ReadProcessMemory(process_, remote_, &out, sizeof out, nullptr)) return false;
    if (text) {
        wchar_t buffer[kTextChars + 1] = {};
        // The local buffer is one character longer and zeroed, so a label that fills all 512
        // characters still ends in a terminator.
        ReadProcessMemory(process_, remoteText, buffer, kTextChars * sizeof(wchar_t), nullptr);
        *text = buffer;
    }
    return true;
}

std::wstring RemoteTree::Text(HTREEITEM item) {
    TVITEMW read = {};
    std::wstring text;
    // An empty label and a failed read both give an empty string.
    return ReadItem(item, TVIF_TEXT, read, &text) ? text : std::wstring();
}

LPARAM RemoteTree::Value(HTREEITEM item) {
    TVITEMW read = {};
    return ReadItem(item, TVIF_PARAM, read, nullptr) ? read.lParam : 0;
}

UINT RemoteTree::State(HTREEITEM item, UINT mask) {
    TVITEMW read = {};
    read.stateMask = mask;
    // Only the bits in mask are returned, and a failure gives 0.
    return ReadItem(item, TVIF_STATE, read, nullptr) ? (read.state & mask) : 0;
}

bool RemoteTree::SetState(HTREEITEM item, UINT state, UINT mask) {
    if (!remote_ || !item) return false;
    TVITEMW change = {};
    change.mask = TVIF_STATE | TVIF_HANDLE;
    change.hItem = item;
    change.state = state;
    change.stateMask = mask;
    // True only if both the write and TVM_SETITEMW succeed.
    return WriteProcessMemory(process_, remote_, &change, sizeof change, nullptr) &&
           SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(remote_));
}

HTREEITEM RemoteTree::FindBelow(HTREEITEM first, LPARAM value) {
    // Each item is compared first, then the items below it from Child, then the next item from
    // Sibling, and the first match wins. Every comparison is a round trip to the other process.
    // Value returns 0 when an item cannot be read, so a search for 0 can match such an item.
    for (HTREEITEM item = first; item; item = Sibling(item)) {
        if (Value(item) == value) return item;
        if (HTREEITEM found = FindBelow(Child(item), value)) return found;
    }
    return nullptr;
}

HTREEITEM RemoteTree::Find(LPARAM value) { return FindBelow(Root(), value); }

RECT RemoteTree::LabelRect(HTREEITEM item) {
    RECT rect = {};
    if (!remote_) return rect;
    // TVM_GETITEMRECT takes the item in the rectangle's place.
    WriteProcessMemory(process_, remote_, &item, sizeof item, nullptr);
    // With wParam TRUE the rectangle covers only the item's text.
    SendMessageW(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote_));
    ReadProcessMemory(process_, remote_, &rect, sizeof rect, nullptr);
    // Turns client coordinates into screen coordinates. If the read failed, the zero rectangle
    // becomes the tree's client origin on the screen.
    MapWindowPoints(tree_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT RemoteTabRect(HWND tabs, int index) {
    RECT rect = {};
    HANDLE process = OpenOwner(tabs);
    if (!process) return rect;
    void* remote = VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote && SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote)))
        ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    // A failed call still maps the empty rectangle, which gives the tab control's client origin.
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RemoteListView::RemoteListView(HWND list) : list_(list), process_(OpenOwner(list)) {
    if (process_)
        remote_ = static_cast<BYTE*>(
            VirtualAllocEx(process_, nullptr, kRemoteBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteListView::~RemoteListView() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

std::wstring RemoteListView::Text(int row, int column) {
    if (!remote_) return L"";
    LVITEMW request = {};
    // LVM_GETITEMTEXTW takes the row in wParam and reads only iSubItem, pszText and cchTextMax.
    request.iSubItem = column;
    wchar_t* remoteText = reinterpret_cast<wchar_t*>(remote_ + 256);
    request.pszText = remoteText;
    request.cchTextMax = kTextChars;
    if (!WriteProcessMemory(process_, remote_, &request, sizeof request, nullptr)) return L"";
    SendMessageW(list_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote_));
    wchar_t buffer[kTextChars + 1] = {};
    ReadProcessMemory(process_, remoteText, buffer, kTextChars * sizeof(wchar_t), nullptr);
    return buffer;
}

LPARAM RemoteListView::Value(int row) {
    if (!remote_) return 0;
    LVITEMW request = {};
    request.mask = LVIF_PARAM;
    request.iItem = row;
    if (!WriteProcessMemory(process_, remote_, &request, sizeof request, nullptr)) return 0;
    if (!SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote_))) return 0;
    LVITEMW read = {};
    ReadProcessMemory(process_, remote_, &read, sizeof read, nullptr);
    return read.lParam;
}

bool RemoteListView::Select(int row) {
    if (!remote_) return false;
    LVITEMW request = {};
    // Sets both the selected and focused bits on the row and leaves the other rows alone.
    request.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    request.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!WriteProcessMemory(process_, remote_, &request, sizeof request, nullptr)) return false;
    return SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote_)) != 0;
}

RECT RemoteListView::RowRect(int row) {
    // LVM_GETITEMRECT reads the kind of rectangle from left; LVIR_BOUNDS asks for the whole row.
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    if (!remote_ || !WriteProcessMemory(process_, remote_, &rect, sizeof rect, nullptr)) return {};
    SendMessageW(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote_));
    ReadProcessMemory(process_, remote_, &rect, sizeof rect, nullptr);
    MapWindowPoints(list_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<bool> MenuRowsAsDrawn(HWND menu) {
    std::vector<bool> rows;
    RECT outer;
    if (!GetWindowRect(menu, &outer)) return rows;
    testsupport::PixelImage image = testsupport::CaptureScreen(outer);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    // The background colour is sampled from the middle column at row 3, or at row 0 when the image
    // is 3 rows tall or less.
    const COLORREF background = image.At(image.width / 2, 3 < image.height ? 3 : 0);
    // The frame's few pixels at each side are left out; a band of rows with
    // something drawn on them is a line of text, or a separator when it is thin.
    const int margin = 4, thinnest = 4;
    int bandStart = -1;
    bool bandEnabled = false;
    // The last y runs no pixels, because the inner test needs y below height minus margin. That
    // row counts as blank and closes any band still open: for a height of 30, y runs from 4 to 26,
    // and row 26 is blank.
    for (int y = margin; y <= image.height - margin; ++y) {
        bool inked = false, dark = false;
        for (int x = margin; y < image.height - margin && x < image.width - margin; ++x) {
            COLORREF pixel = image.At(x, y);
            if (pixel != background) inked = true;
            if (pixel == text) dark = true;
        }
        if (inked) {
            if (bandStart < 0) bandStart = y, bandEnabled = false;
            // A band counts as enabled if any of its rows has a pixel in exactly the menu text
            // colour; greyed text has none.
            bandEnabled = bandEnabled || dark;
        } else if (bandStart >= 0) {
            // Bands thinner than 4 rows are dropped: a band on rows 10 to 12 ends at y 13, and 13
            // minus 10 is 3, so it is left out.
            if (y - bandStart >= thinnest) rows.push_back(bandEnabled);
            bandStart = -1;
        }
    }
    return rows;
}

bool ListFollowsHideAndShow(HWND tree, testsupport::HelperProcess& helper, HWND window, DWORD timeoutMs) {
    // Each look builds a new RemoteTree, so every check reads the tree afresh.
    auto listed = [&] { return RemoteTree(tree).Find(reinterpret_cast<LPARAM>(window)) != nullptr; };
    // Waits for the window to be listed, then hides it and waits for it to leave, then shows it
    // and waits for it to come back. It returns false at the first step that times out or whose
    // helper answer is not "ok".
    if (!testsupport::PumpUntil(listed, timeoutMs)) return false;
    if (helper.Ask("hide " + testsupport::HexOf(window)) != "ok") return false;
    if (!testsupport::PumpUntil([&] { return !listed(); }, timeoutMs)) return false;
    if (helper.Ask("show " + testsupport::HexOf(window)) != "ok") return false;
    return testsupport::PumpUntil(listed, timeoutMs);
}
