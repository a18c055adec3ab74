// A hidden frame that holds a window list tree control and passes its
// notifications and the flash timer to the tree object, as the window list
// bar does, with a stage of window events that the tree settles, as the main
// frame's; for tests and benchmarks of the trees in their own process.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>
#include "ProcessWindowTree.h"
#include "StringUtil.h"
#include "WindowEventStage.h"
#include "WindowImages.h"
#include "WindowTree.h"

class TreeHost {
public:
    explicit TreeHost(bool byProcess) {
        RegisterHostClass();
        host_ = CreateWindowExW(0, L"TreeTestHost", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        control_ = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 0, 0, 300, 600,
                                   host_, nullptr, GetModuleHandleW(nullptr), nullptr);
        images_.Create(GetModuleHandleW(nullptr));
        images_.LoadClassIconFiles(ModuleDirectory(nullptr));
        if (byProcess) tree_.reset(new ProcessWindowTree(control_, host_, images_));
        else tree_.reset(new WindowTree(control_, host_, images_));
        SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tree_.get()));
        stage_.AddTarget(*tree_);
    }
    ~TreeHost() {
        DestroyWindow(host_);
        stage_.RemoveTarget(*tree_);
        tree_.reset();
    }
    WindowTree& Tree() { return *tree_; }
    // Window events as the main frame passes them on.
    void Pass(const std::vector<WindowEvent>& events) { stage_.Pass(events); }
    // Whether passed events wait to be applied.
    bool Busy() const { return stage_.Busy() || tree_->EventsPending(); }
    WindowImages& Images() { return images_; }
    HTREEITEM Parent(HTREEITEM item) const { return TreeView_GetParent(control_, item); }
    std::wstring Text(HTREEITEM item) const {
        wchar_t text[300] = L"";
        TVITEMW read = {};
        read.mask = TVIF_TEXT | TVIF_HANDLE;
        read.hItem = item;
        read.pszText = text;
        read.cchTextMax = 300;
        TreeView_GetItem(control_, &read);
        return text;
    }
    int Image(HTREEITEM item) const {
        TVITEMW read = {};
        read.mask = TVIF_IMAGE | TVIF_HANDLE;
        read.hItem = item;
        TreeView_GetItem(control_, &read);
        return read.iImage;
    }
    bool Bold(HTREEITEM item) const { return (TreeView_GetItemState(control_, item, TVIS_BOLD) & TVIS_BOLD) != 0; }

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* tree = reinterpret_cast<WindowTree*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (tree && message == WM_NOTIFY) tree->OnNotify(*reinterpret_cast<NMHDR*>(lParam));
        if (tree && message == WM_TIMER && wParam == WindowTree::kFlashTimer) tree->OnFlashTimer();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static void RegisterHostClass() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TreeTestHost";
        RegisterClassW(&wc);
    }
    HWND host_;
    HWND control_;
    WindowImages images_;
    WindowEventStage stage_;
    std::unique_ptr<WindowTree> tree_;
};

