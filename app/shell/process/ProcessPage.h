// The process view's page: the facts about one process as HTML, each
// top-level window a link that opens that window's properties.
#pragma once
#include <windows.h>
#include "ProcessFacts.h"
#include "WString.h"

// The link target of a window on the page, and the window a target names
// (null when the target is not a window link).
WString ProcessWindowLink(HWND window);
HWND WindowOfProcessLink(const wchar_t* target);

// `opened` says whether the process could be opened at all; `granted` the
// rights it gave.
WString ProcessPageHtml(const ProcessFacts& facts, bool opened, DWORD granted);
