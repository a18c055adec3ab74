// The program's own pages: the welcome page and the about box show built-in
// HTML in which the version and build are filled in.
#pragma once
#include <windows.h>
#include "WString.h"

// What "$Version$" and "$Build$" become: the suite's version from VERSION.
extern const wchar_t kProgramVersion[];
extern const wchar_t kProgramBuild[];

// The RT_HTML resource with "$Version$" and "$Build$" replaced; a line that
// says so when the program lacks the page.
WString LoadProgramPage(UINT resourceId);

// Opens a text file that ships beside the program with the shell's "open"
// verb; false when the shell could not (it reports its own error).
bool OpenProgramTextFile(const wchar_t* fileName);

// Runs the about box modally.
void RunAboutBox(HWND owner);
