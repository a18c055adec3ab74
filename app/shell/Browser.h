// Opening a web address in the user's browser.
#pragma once
#include <windows.h>
#include "WString.h"

// Starts the browser registered for ".htm" pages with the address, or hands
// mail addresses (and everything, when no ".htm" type is registered) to the
// shell. Returns whether something was started; failures are silent, the
// caller decides what to tell the user.
bool OpenInBrowser(const WString& address, int showCommand);

// The command line that starts the browser for an address, from the browser's
// registered open command; empty when the command cannot be read. Exposed so
// that the registry rule can be checked without starting anything.
WString BrowserCommandLine(const WString& address);
