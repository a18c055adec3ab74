// Opening a web address in the user's browser.
#pragma once
#include <windows.h>
#include "WString.h"

// Starts the browser registered for ".htm" pages with the address; hands mail
// addresses, and every address whose browser could not be started (no ".htm"
// type, no open command, a program that does not start), to the shell's own
// "open". Returns whether something was started; each failed way is logged.
bool OpenInBrowser(const WString& address, int showCommand);

// OpenInBrowser, and a message box over `owner` that names the address when
// nothing could open it. Returns whether something was started.
bool OpenInBrowserOrTell(HWND owner, const WString& address);

// The command line that starts the browser for an address, from the browser's
// registered open command (environment strings such as "%ProgramFiles%"
// expanded, any length); empty when the command cannot be read. Exposed so
// that the registry rule can be checked without starting anything.
WString BrowserCommandLine(const WString& address);
