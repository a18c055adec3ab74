// HTML descriptions of one window for the picker's tooltip and the quick info bar.
#pragma once
#include <windows.h>
#include "WString.h"

enum DescriptionTemplate { kTrackTipTemplate, kQuickInfoTemplate };

WString DescribeWindowHtml(DescriptionTemplate kind, HWND window);
