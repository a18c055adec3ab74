// ListsTarget: a program with a list view and a tree view in a parent window,
// driven by the notification tests over standard input:
//   controls         -> hex handles of the parent, the list view and the tree view
//   select ITEM      -> "ok" once the list view item is selected and focused
//   treeselect       -> "ok" once the tree view's child item is selected
//   badtext          -> hex address of the text pointer that LVM_SETITEMW carried;
//                       the item record points to freed memory, so the list
//                       view is spared the message and only the hooks see it
//   and the window commands of every helper (CommandLoop.h)
#include <windows.h>
#include <commctrl.h>
#include "CommandLoop.h"

namespace {
const wchar_t kParentClass[] = L"ListsTargetParent";
constexpr int kListId = 101;
constexpr int kTreeId = 102;

HWND g_parent, g_list, g_tree;
HTREEITEM g_child;
WNDPROC g_listProcedure;
bool g_spareList;

LRESULT CALLBACK ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_spareList && message == LVM_SETITEMW) return FALSE;
    return CallWindowProcW(g_listProcedure, window, message, wParam, lParam);
}

HWND Child(const wchar_t* className, DWORD style, int id, int x) {
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, x, 0, 200, 200, g_parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HTREEITEM InsertTreeItem(HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW insert = {parent, TVI_LAST};
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return TreeView_InsertItem(g_tree, &insert);
}

void CreateControls() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    WNDCLASSW parentClass = {};
    parentClass.lpfnWndProc = DefWindowProcW;
    parentClass.hInstance = GetModuleHandleW(nullptr);
    parentClass.lpszClassName = kParentClass;
    RegisterClassW(&parentClass);
    g_parent = CreateWindowExW(0, kParentClass, L"Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 440, 240, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    g_list = Child(WC_LISTVIEWW, LVS_REPORT, kListId, 0);
    g_tree = Child(WC_TREEVIEWW, TVS_HASBUTTONS, kTreeId, 210);
    g_listProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProcedure)));

    LVCOLUMNW column = {LVCF_TEXT | LVCF_WIDTH, 0, 120, const_cast<wchar_t*>(L"Name")};
    ListView_InsertColumn(g_list, 0, &column);
    for (const wchar_t* text : {L"one", L"two", L"three"}) {
        LVITEMW item = {LVIF_TEXT, 0x7fff};
        item.pszText = const_cast<wchar_t*>(text);
        ListView_InsertItem(g_list, &item);
    }
    g_child = InsertTreeItem(InsertTreeItem(TVI_ROOT, L"root"), L"child");
}

std::string Hex(const void* value) {
    char text[24];
    snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(value)));
    return text;
}

// An address in memory that was given back, so nothing is there.
wchar_t* Nowhere() {
    void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    return reinterpret_cast<wchar_t*>(static_cast<char*>(page) + 0x20);
}

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "controls") {
        CreateControls();
        AnswerLine(Hex(g_parent) + " " + Hex(g_list) + " " + Hex(g_tree));
    } else if (verb == "select") {
        int item = 0;
        in >> item;
        ListView_SetItemState(g_list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        AnswerLine("ok");
    } else if (verb == "treeselect") {
        TreeView_SelectItem(g_tree, g_child);
        AnswerLine("ok");
    } else if (verb == "badtext") {
        LVITEMW item = {LVIF_TEXT, 0};
        item.pszText = Nowhere();
        g_spareList = true;
        SendMessageW(g_list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        g_spareList = false;
        AnswerLine(Hex(item.pszText));
    } else {
        return RunWindowCommand(verb, in);
    }
    return true;
}
}  // namespace

int wmain() { return RunCommandLoop(Run); }
