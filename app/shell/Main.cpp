#include <windows.h>
#include <commctrl.h>
#include "VistrelApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CVistrelApp app;
    return app.Main(showCommand);
}
