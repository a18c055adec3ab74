#include <windows.h>
#include <commctrl.h>
#include "CommandLineCapture.h"
#include "VistrelApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // A capture for a script runs without the program's windows, and beside
    // an interactive Vistrel: the single-instance rule is not for it.
    if (IsCaptureCommandLine(GetCommandLineW())) return RunCommandLineCapture(GetCommandLineW());
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CVistrelApp app;
    return app.Main(showCommand);
}
