// A capture without the user interface, for scripts:
//   Vistrel.exe --capture TARGET --out FILE [--seconds N] [--until-exit] [--no-filter]
// It watches the target's windows, writes what they received to FILE when the
// capture ends and prints one summary line to the console it was started
// from. The single-instance rule of the interactive program does not apply:
// it neither looks for nor claims the instance record.
#pragma once
#include <windows.h>

// True when the command line asks for a command-line capture.
bool IsCaptureCommandLine(const wchar_t* commandLine);
// Runs the capture to its end; returns the exit code (CaptureExitCode).
int RunCommandLineCapture(const wchar_t* commandLine);
