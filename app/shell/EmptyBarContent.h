// A docking bar whose list has nothing to show yet: its content is one short
// line that says so.
#pragma once
#include "CSizingControlBar.h"

bool CreateBarWithLine(CSizingControlBar& bar, const wchar_t* title, DockSite& site, UINT barId, const wchar_t* line);
