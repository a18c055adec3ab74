// Serilo: types what arrives on a serial port into the focused application.
// Start-up, the message loop and the exit sequence.
#include <windows.h>
#include <commctrl.h>

#include "App.h"
#include "ControlIds.h"
#include "Layout.h"

namespace {

const char* const kConfigFile = "serilo.cfg";

std::string ModulePath() {
    char path[MAX_PATH * 2] = "";
    // The returned length cuts the string at the copied characters. A failure gives an empty path.
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

HACCEL CreateAccelerators() {
    // F1 raises the Help command through the accelerator table.
    ACCEL help = {FVIRTKEY, VK_F1, IDM_HELP_CONTENTS};
    return CreateAcceleratorTableA(&help, 1);
}

void StartUp() {
    SeriloApp& app = App();
    app.helpFile = ProgramDirectory() + "\\serilo.chm";
    app.CURRENT_WINDOW = 1;
    app.icon = CreateProgramIcon();
    app.accelerators = CreateAccelerators();
    app.port.reset();
    CreateIconWindow();
    CreateHotKeyWindow();
    CreateMainWindow();
    CreateAdvancedWindow();
    // The port needs the main window to exist, because its notifications are posted there.
    app.port.reset(new SerialPort(app.mainWindow, WM_SERILO_COMM_EVENT));
    SetAdvancedActive(false);
    AddTrayIcon(kTipIdle);
    // The configuration is read after the windows exist, because it sets their controls. The
    // advanced state is then worked out again from the ticked options.
    ReadConfiguration(kConfigFile);
    SetAdvancedActive(AnyAdvancedOptionTicked());
    // Made last, so that its presence tells that the settings are in place.
    CreateAboutWindow();
    // The flush timer starts with the pipeline's interval, and appliedTimer records the state now
    // in force.
    SetTimer(app.mainWindow, kFlushTimerId, app.pipeline.timer.intervalMs, nullptr);
    app.appliedTimer = app.pipeline.timer;
    if (IsTicked(app.mainWindow, IDC_STARTRUN)) {
        StartRedirection();
        // Minimizing hides the window to the tray through the shared WM_SIZE handling.
        ShowWindow(app.mainWindow, SW_MINIMIZE);
    } else {
        ShowWindow(app.mainWindow, SW_SHOW);
        UpdateWindow(app.mainWindow);
    }
}

bool PreTranslate(MSG& message) {
    SeriloApp& app = App();
    for (HWND window : {app.mainWindow, app.advancedWindow}) {
        if (window != message.hwnd && !IsChild(window, message.hwnd)) continue;
        // Accelerators are tried before dialog navigation, so that F1 is not taken as a dialog
        // key.
        if (TranslateAcceleratorA(window, app.accelerators, &message)) return true;
        if (IsDialogMessageA(window, &message)) return true;
    }
    return false;
}

}  // namespace

SeriloApp& App() {
    // The application state is built on the first call and lives until exit.
    static SeriloApp app;
    return app;
}

std::string ProgramDirectory() {
    std::string path = ModulePath();
    // Without a separator, npos keeps the whole path.
    return path.substr(0, path.find_last_of("\\/"));
}

std::string ProgramBaseName() {
    std::string path = ModulePath();
    // Example: "C:\\x\\serilo.exe" gives "serilo". Without a separator, npos + 1 is 0 and the
    // whole path is kept.
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void prepare_for_exit() {
    // Hot keys are released before the settings are saved and the tray icon removed.
    if (App().hotKeysRegistered) cmdUnregisterHotKey_Click();
    WriteConfiguration(kConfigFile);
    // The Startup shortcut is made or removed to match the box on every exit.
    if (IsTicked(App().mainWindow, IDC_STARTUP)) Create_startup_link();
    else Delete_startup_link();
    end_icon();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    StartUp();
    MSG message;
    // The loop ends on WM_QUIT (0) and on an error (-1).
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Destroying the port closes it and joins its reader thread before the program returns.
    App().port.reset();
    return 0;
}
