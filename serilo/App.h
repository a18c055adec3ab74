// The program's windows and connection state, all owned by the one
// user-interface thread.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "ReceivePipeline.h"
#include "SerialPort.h"

// Posted by the serial reader when received characters wait (WPARAM: cause).
const UINT WM_SERILO_COMM_EVENT = WM_APP + 1;
const UINT_PTR kFlushTimerId = 1;

const char* const kProductTitle = "SERILO Serial port to keyboard redirection";
const char* const kProgramTitle = "Serilo";

struct SeriloApp {
    HWND mainWindow = nullptr;      // FORM1
    HWND advancedWindow = nullptr;  // Form3
    HWND aboutWindow = nullptr;     // Form2
    HWND hotKeyWindow = nullptr;    // frmHotKey
    HWND iconWindow = nullptr;      // iconform
    HICON icon = nullptr;
    HACCEL accelerators = nullptr;
    int CURRENT_WINDOW = 1;         // 1 main window in front, 2 Advanced Options
    bool hotKeysRegistered = false;
    std::unique_ptr<SerialPort> port;
    ReceivePipeline pipeline;
    FlushTimer appliedTimer;        // what the real timer was last set to
    std::string helpFile;
};

SeriloApp& App();

// Program folder and base name ("Serilo" for Serilo.exe).
std::string ProgramDirectory();
std::string ProgramBaseName();

// Main window (MainWindow.cpp)
HWND CreateMainWindow();
void StartRedirection();
void StopRedirection();
void SetAdvancedActive(bool active);
bool AdvancedActiveEnabled();
void SyncFlushTimer();
void SendHotKeyOutput(int hotKey);

// Advanced Options window (AdvancedWindow.cpp)
HWND CreateAdvancedWindow();
void OpenAdvancedWindow();
TranslationOptions ReadTranslationOptions();
bool AnyAdvancedOptionTicked();

// Shared window behaviour (WindowCommon.cpp)
HMENU CreateHelpMenu();
// The main window and the Advanced Options window: product title, HELP menu, minimize box.
HWND CreateFormWindow(const char* className, WNDPROC procedure, int widthTwips, int heightTwips);
// What both windows do with a message after their own handling.
LRESULT FormDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Menu commands and minimize-to-tray shared by the two main windows; true when handled.
bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowMessage(HWND owner, const char* text, const char* title, UINT icon);
void prepare_for_exit();

// Hot keys (HotKeys.cpp)
HWND CreateHotKeyWindow();
void cmdRegisterHotKey_Click();
void cmdUnregisterHotKey_Click();

// Tray icon (TrayIcon.cpp)
HWND CreateIconWindow();
void AddTrayIcon(const char* tip);
void SetTrayTip(const char* tip);
void end_icon();
extern const char* const kTipIdle;
extern const char* const kTipRunning;

// About window and help (AboutWindow.cpp, Help.cpp)
HWND CreateAboutWindow();
void ShowAboutWindow();
void OpenHelpFile(HWND owner);

// Configuration file and Startup shortcut (ConfigFile.cpp, StartupLink.cpp)
void ReadConfiguration(const char* path);
bool WriteConfiguration(const char* path);
void Create_startup_link();
void Delete_startup_link();

HICON CreateProgramIcon();
