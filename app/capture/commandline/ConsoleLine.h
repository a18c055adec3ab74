// Lines for the console a command-line capture was started from. Vistrel is
// a GUI program: it has no console of its own, so it joins its parent's, and
// standard output or error redirected to a file or pipe is written as UTF-8.
#pragma once
#include <windows.h>
#include <string>

// Joins the parent process's console, if it has one (Ctrl+C then reaches
// this process too). False when there is none to join.
bool JoinParentConsole();
// Writes the text and a line break to standard output (STD_OUTPUT_HANDLE) or
// standard error (STD_ERROR_HANDLE): with WriteConsoleW when that handle is
// a console, with WriteFile as UTF-8 when it is a file or pipe. Nothing when
// there is neither.
void WriteConsoleLine(DWORD standardHandle, const std::wstring& text);
