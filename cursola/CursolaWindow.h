// Cursola's window and its life: hook, window, message loop, unhook.
#pragma once
#include <windows.h>

namespace cursola {

// Runs the program on this thread until its window closes; returns the exit code.
int RunCursola(HINSTANCE instance, int showCommand);

}  // namespace cursola
