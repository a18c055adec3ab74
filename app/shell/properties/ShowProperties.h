// Where properties views come from: the document type that CVistrelApp
// registers, and the ways a user names a window to open one for.
#pragma once
#include <windows.h>

class Application;
class DocTemplate;

// Adds the properties document type to the application; ShowProperties
// opens its documents.
DocTemplate* RegisterPropertiesTemplate(Application& app);

// Asks for a window handle in hex and shows that window's properties.
void AskForWindowAndShowProperties(HWND owner);
// "--properties HWND" (hex) on the command line opens that window's
// properties; a bad handle is logged and start-up goes on.
void ShowPropertiesFromCommandLine(const wchar_t* commandLine);
