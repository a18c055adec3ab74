// The copy links of the properties page: each link target names one value
// of the window, read live at the moment of the click.
#pragma once
#include "WString.h"

class WindowInfo;

// False when the target is not one of ours (the page's control follows it).
bool CopyTextForLink(const wchar_t* target, WindowInfo& window, WString& text);
