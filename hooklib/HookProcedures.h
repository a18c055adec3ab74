// The four hook procedures that SetHooks installs.
#pragma once
#include <windows.h>

LRESULT CALLBACK GetMessageProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CallWndProcProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CallWndRetProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
