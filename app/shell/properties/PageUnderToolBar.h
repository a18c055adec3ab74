// The body that the properties and process views share: the properties
// toolbar across the top and an HTML display control filling the rest.
#pragma once
#include <windows.h>
#include "ToolBar.h"

// Makes the toolbar and the page control (with the id, first text and any
// extra style given) in `view`; returns the page control. A part that cannot
// be made is logged, naming `viewName`, and the view goes on without it.
HWND CreatePageUnderToolBar(HWND view, ToolBar& toolBar, int pageId, const wchar_t* firstText, DWORD extraStyle,
                            const wchar_t* viewName);
// The toolbar on top of `view`'s client area, the page (if any) below it.
void PlacePageUnderToolBar(HWND view, ToolBar& toolBar, HWND page);
// After a change of DPI: the page's font, the toolbar's pictures and the
// places of both.
void RefitPageUnderToolBar(HWND view, ToolBar& toolBar, HWND page);
