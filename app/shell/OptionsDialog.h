// The "Vistrel Options" sheet: message display preferences, the message
// look-up address and two colours.
#pragma once
#include <windows.h>

// Runs the sheet; with OK the settings change and every open document redraws.
void RunOptionsDialog(HWND parent);
