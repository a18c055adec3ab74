/*
 * Creates, lays out and rescales the pair that the properties and process views share: a toolbar
 * across the top of the view and an HTML display control below it. Each function takes a null
 * page, so a view without the HTML control still gets its toolbar placed.
 */
#include "PageUnderToolBar.h"
#include "DiagLog.h"
#include "Dpi.h"
#include "MarkletApi.h"
#include "resource.h"

HWND CreatePageUnderToolBar(HWND view, ToolBar& toolBar, int pageId, const wchar_t* firstText, DWORD extraStyle,
                            const wchar_t* viewName) {
    // The control starts with no size; PlacePageUnderToolBar gives it its place.
    HWND page = CreateWindowExW(WS_EX_CLIENTEDGE, MARKLET_CLASS_NAME, firstText, WS_CHILD | WS_VISIBLE | extraStyle, 0,
                                0, 0, 0, view, reinterpret_cast<HMENU>(static_cast<INT_PTR>(pageId)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!page) DiagLog(L"The %s has no HTML control (is MarkletU.dll missing?)", viewName);
    else SendMessageW(page, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(view)), TRUE);
    if (!toolBar.Create(view, IDR_PROPERTIES_TOOLBAR, IDR_PROPERTIES_TOOLBAR))
        DiagLog(L"The %s's toolbar could not be created", viewName);
    return page;
}

void PlacePageUnderToolBar(HWND view, ToolBar& toolBar, HWND page) {
    if (!view) return;
    RECT client;
    GetClientRect(view, &client);
    // The toolbar is placed first, and the value it returns is the page's top edge; the page takes
    // the rest of the client height.
    int pageTop = toolBar.PlaceOnTop(client.right);
    if (page) MoveWindow(page, 0, pageTop, client.right, client.bottom - pageTop, TRUE);
}

void RefitPageUnderToolBar(HWND view, ToolBar& toolBar, HWND page) {
    // The font and the toolbar are refitted before placing, so the layout uses the toolbar's size
    // at the new DPI.
    if (page) SendMessageW(page, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(view)), TRUE);
    toolBar.FitToDpi();
    PlacePageUnderToolBar(view, toolBar, page);
}
