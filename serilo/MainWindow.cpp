// The main window: port settings, the redirection buttons, and the receive
// path from the serial port through the pipeline to the keystroke sender.
#include <windows.h>

#include <cstdio>

#include "App.h"
#include "CodeNotation.h"
#include "ControlIds.h"
#include "KeySender.h"
#include "Layout.h"

namespace {

// A port's place in this list becomes its number through SelectedPortNumber, so the order must
// stay COM1 first.
const char* const kPorts[] = {"COM1",  "COM2",  "COM3",  "COM4",  "COM5",  "COM6",  "COM7",
                              "COM8",  "COM9",  "COM10", "COM11", "COM12", "COM13", "COM14",
                              "COM15", "COM16", "COM17", "COM18", "COM19", "COM20"};
// Initial index 6 selects "9600".
const char* const kBauds[] = {"110",  "300",   "600",   "1200",  "2400",  "4800",
                              "9600", "14400", "19200", "28800", "38400", "56000"};
const char* const kParities[] = {"None", "Even", "Odd", "Mark", "Space"};
// Initial index 4 selects "8 bits"; only the first character reaches the settings string.
const char* const kLengths[] = {"4 bits", "5 bits", "6 bits", "7 bits", "8 bits"};
const char* const kStops[] = {"1", "2"};
// The selected index itself is passed on as the handshaking mode, so the order here defines modes
// 0-3.
const char* const kHandshakes[] = {"None", "Xon/Xoff", "RTS", "RTS XonXoff"};

// The count comes from sizeof, which works only on real arrays, not pointers.
#define LIST(id, items, initial) {id, items, sizeof(items) / sizeof(items[0]), initial}
const ListSpec kLists[] = {
    LIST(IDC_PORTSELECT, kPorts, 0), LIST(IDC_BAUD, kBauds, 6),  LIST(IDC_PARITY, kParities, 0),
    LIST(IDC_LENGTH, kLengths, 4),   LIST(IDC_STOP, kStops, 0), LIST(IDC_HANDSHAKE, kHandshakes, 0),
};

// Twips. kListDrop is the full list height, including its drop-down.
const int kLabelX = 360, kListX = 1680, kRowH = 315, kListW = 1440, kListDrop = 3000;
const int kOptionX = 3540, kOptionW = 3960;

// Table order is the tab order, and CreateControls records each row for FitControlsToDpi. Rows
// with id -1 cannot be reached through GetDlgItem. The two hidden buttons are never shown, but
// their ids routed through WM_COMMAND send the hot key outputs.
const ControlSpec kControls[] = {
    {-1, ControlKind::Heading, "SERILO", 240, 120, 3000, 480, nullptr},
    {-1, ControlKind::Label, "Simple Serial to Keyboard Redirection Program", 240, 620, 6200, 280, nullptr},
    {-1, ControlKind::Frame, "SELECT", 240, 1000, 3060, 3960, nullptr},
    {-1, ControlKind::Label, "COMs port.", kLabelX, 1340, 1300, kRowH, nullptr},
    {IDC_PORTSELECT, ControlKind::List, "", kListX, 1300, kListW, kListDrop,
     "Select the COM port to be used to redirect characters from."},
    {-1, ControlKind::Label, "Baud rate", kLabelX, 1940, 1300, kRowH, nullptr},
    {IDC_BAUD, ControlKind::List, "", kListX, 1900, kListW, kListDrop, "Select the Baud rate for the Input Com Port."},
    {-1, ControlKind::Label, "Parity", kLabelX, 2540, 1300, kRowH, nullptr},
    {IDC_PARITY, ControlKind::List, "", kListX, 2500, kListW, kListDrop, "Select the Parity for the Input Com Port."},
    {-1, ControlKind::Label, "Data Length", kLabelX, 3140, 1300, kRowH, nullptr},
    {IDC_LENGTH, ControlKind::List, "", kListX, 3100, kListW, kListDrop,
     "Select the data length for the Input Com Port."},
    {-1, ControlKind::Label, "Stop bits", kLabelX, 3740, 1300, kRowH, nullptr},
    {IDC_STOP, ControlKind::List, "", kListX, 3700, kListW, kListDrop,
     "Select the number of stop bits for the Input Com Port."},
    {-1, ControlKind::Label, "Handshake", kLabelX, 4340, 1300, kRowH, nullptr},
    {IDC_HANDSHAKE, ControlKind::List, "", kListX, 4300, kListW, kListDrop,
     "Select the Handshake mode for the Input Com Port."},
    {-1, ControlKind::Frame, "OPTIONS", 3420, 1000, 4200, 3960, nullptr},
    {IDC_ENTER_KEY, ControlKind::Check, "Translate CR to ENTER key", kOptionX, 1300, kOptionW, kRowH,
     "Enable this to automatically send the enter key after a carriage return character is detected."},
    {IDC_LF_KEY, ControlKind::Check, "Translate LF to ENTER key", kOptionX, 1750, kOptionW, kRowH,
     "Enable this to automatically send the enter key after a line feed character is detected."},
    {IDC_STARTUP, ControlKind::Check, "Start Serilo when computer starts", kOptionX, 2200, kOptionW, kRowH,
     "Enable this to automatically start this program when the computer starts."},
    {IDC_STARTRUN, ControlKind::Check, "Start redirection when Serilo starts", kOptionX, 2650, kOptionW, kRowH,
     nullptr},
    {IDC_ADVANCED_ACTIVE, ControlKind::Option, "Advanced options active", kOptionX, 3100, kOptionW, kRowH, nullptr},
    {IDC_ADVANCED_OPTIONS, ControlKind::Button, "Set Advanced Options", kOptionX, 3700, 2880, 450, nullptr},
    {IDC_START, ControlKind::Button, "START REDIRECTION", 240, 5160, 3600, 540, nullptr},
    {IDC_STOP_REDIRECT, ControlKind::Button, "STOP REDIRECTION", 4020, 5160, 3600, 540, nullptr},
    {IDC_HOTKEY1_PRESSED, ControlKind::HiddenButton, "hotkey1_pressed", 0, 0, 1200, 300, nullptr},
    {IDC_HOTKEY2_PRESSED, ControlKind::HiddenButton, "hotkey2_pressed", 0, 0, 1200, 300, nullptr},
};

// The setting lists are enabled only while redirection is stopped.
const int kPortSettingLists[] = {IDC_PORTSELECT, IDC_BAUD, IDC_PARITY, IDC_LENGTH, IDC_STOP, IDC_HANDSHAKE};

HWND Main() { return App().mainWindow; }

// "COM1" to "COM19" give 1 to 19; anything else gives 20.
int SelectedPortNumber() {
    // No selection (-1) and index 19 ("COM20") both give 20.
    int index = SelectedIndex(Main(), IDC_PORTSELECT);
    return index >= 0 && index < 19 ? index + 1 : 20;
}

std::string FirstCharacter(const std::string& text) { return text.substr(0, 1); }

std::string PortSettingsText() {
    // With the defaults, this gives "9600" + ",N" + ",8" + ",1" = "9600,N,8,1". "Space" parity
    // contributes "S" and "4 bits" contributes "4".
    return ControlText(Main(), IDC_BAUD) + "," + FirstCharacter(ControlText(Main(), IDC_PARITY)) + "," +
           FirstCharacter(ControlText(Main(), IDC_LENGTH)) + "," + ControlText(Main(), IDC_STOP);
}

int HandshakingMode() {
    int index = SelectedIndex(Main(), IDC_HANDSHAKE);
    // An out-of-range index, such as -1, becomes 0 ("None").
    return index >= 0 && index <= 3 ? index : 0;
}

// idle true enables START and the settings and disables STOP; false does the reverse.
void EnablePortControls(bool idle) {
    EnableControl(Main(), IDC_STOP_REDIRECT, !idle);
    EnableControl(Main(), IDC_START, idle);
    for (int id : kPortSettingLists) EnableControl(Main(), id, idle);
    EnableControl(Main(), IDC_ADVANCED_OPTIONS, idle);
}

void ShowPortMessage(int number) {
    char text[160];
    snprintf(text, sizeof text,
             "COM %d already open or not available. Shutdown any other program that is using this port first",
             number);
    ShowMessage(Main(), text, "Com Port control", MB_ICONEXCLAMATION);
}

// A write that the port did not take in time, as the port errors are reported.
void ShowWriteMessage(int number) {
    char text[200];
    snprintf(text, sizeof text,
             "COM %d did not take the hot key string in time. Check the handshake setting and that the device "
             "reads the port",
             number);
    ShowMessage(Main(), text, "Com Port control", MB_ICONEXCLAMATION);
}

void OnCommEvent(WPARAM cause) {
    SerialPort& port = *App().port;
    // Called on every event, before either early return.
    port.NotificationTaken();
    // Only receive events on an open port carry on.
    if (static_cast<int>(cause) != SerialPort::kCauseReceived || !port.PortOpen()) return;
    std::string received = port.Input();
    if (received.empty()) return;
    // The translation options are read on each event, so changing them takes effect during a run.
    App().pipeline.Receive(received, ReadTranslationOptions());
    // The pipeline may have started, restarted or stopped its timer; this applies that to the
    // window's timer.
    SyncFlushTimer();
}

void OnFlushTick() {
    std::string keys = App().pipeline.Tick(ReadTranslationOptions());
    // The timer is applied before sending, because with wait true mySendKeys can block while the
    // focused program catches up.
    SyncFlushTimer();
    if (!keys.empty()) mySendKeys(keys, true);
}

void OnCommand(int id) {
    switch (id) {
    case IDC_START: StartRedirection(); break;
    case IDC_STOP_REDIRECT: StopRedirection(); break;
    case IDC_ADVANCED_OPTIONS: OpenAdvancedWindow(); break;
    case IDC_HOTKEY1_PRESSED: SendHotKeyOutput(1); break;
    case IDC_HOTKEY2_PRESSED: SendHotKeyOutput(2); break;
    }
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Stored first, because the helpers called below reach the window through Main().
        App().mainWindow = window;
        CreateControls(window, kControls, sizeof kControls / sizeof kControls[0]);
        FillLists(window, kLists, sizeof kLists / sizeof kLists[0]);
        EnablePortControls(true);
        return 0;
    case WM_DPICHANGED:
        FitControlsToDpi(window, kControls, sizeof kControls / sizeof kControls[0], lParam);
        return 0;
    case WM_SERILO_COMM_EVENT: OnCommEvent(wParam); return 0;
    case WM_TIMER:
        if (wParam == kFlushTimerId) OnFlushTick();
        return 0;
    case WM_COMMAND:
        // Only clicks are handled; other notifications fall through to FormDefault.
        if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
        break;
    // A tray program often runs until the user logs off, and the session
    // ends the process without a close: the settings are saved here too.
    case WM_ENDSESSION:
        // A nonzero wParam means the session really is ending; zero means the end was cancelled.
        if (wParam) prepare_for_exit();
        return 0;
    }
    return FormDefault(window, message, wParam, lParam);
}

}  // namespace

// The client area is 7860 x 5900 twips, which is 524 x 393 pixels at 96 DPI.
HWND CreateMainWindow() { return CreateFormWindow(SERILO_MAIN_CLASS, MainProcedure, 7860, 5900); }

void StartRedirection() {
    SerialPort& port = *App().port;
    // Starting while already open does nothing.
    if (port.PortOpen()) return;
    int number = SelectedPortNumber();
    port.SetPortNumber(number);
    // The port is opened with a fixed baseline setting. The selected settings and handshake are
    // applied only after the open succeeds, and a failed open shows the message and leaves the
    // controls idle.
    port.SetSettings("9600,N,8,1");
    port.SetPortOpen(true);
    if (!port.PortOpen()) {
        ShowPortMessage(number);
        return;
    }
    port.SetSettings(PortSettingsText());
    port.SetHandshaking(HandshakingMode());
    // Pending input is read into the pipeline's buffer and then cleared, so nothing received
    // before the start is kept there.
    App().pipeline.rx_received = port.Input();
    App().pipeline.rx_received.clear();
    EnablePortControls(false);
    SetFocus(GetDlgItem(Main(), IDC_ENTER_KEY));
    // Hot keys are re-registered on each start so the current Advanced Options selections apply.
    // Registering an id the window already holds fails, so any earlier registration is removed
    // first.
    if (IsDlgButtonChecked(Main(), IDC_ADVANCED_ACTIVE) == BST_CHECKED) {
        if (App().hotKeysRegistered) cmdUnregisterHotKey_Click();
        cmdRegisterHotKey_Click();
    }
    SetTrayTip(kTipRunning);
}

void StopRedirection() {
    // The port is closed whether or not it was open.
    App().port->SetPortOpen(false);
    EnablePortControls(true);
    SetTrayTip(kTipIdle);
    if (App().hotKeysRegistered) cmdUnregisterHotKey_Click();
}

// The indicator's enabled state switches the path; its set state follows it.
void SetAdvancedActive(bool active) {
    // Enabled and checked always change together.
    EnableControl(Main(), IDC_ADVANCED_ACTIVE, active);
    CheckDlgButton(Main(), IDC_ADVANCED_ACTIVE, active ? BST_CHECKED : BST_UNCHECKED);
}

bool AdvancedActiveEnabled() { return IsWindowEnabled(GetDlgItem(Main(), IDC_ADVANCED_ACTIVE)) != FALSE; }

// Mirrors the pipeline's timer onto the window's timer; a restart or a new
// interval starts the countdown afresh.
void SyncFlushTimer() {
    FlushTimer& wanted = App().pipeline.timer;
    FlushTimer& applied = App().appliedTimer;
    // Three cases: wanted off and applied on kills the timer; wanted on with applied off, or with
    // a changed interval or restarts value, sets it; anything else leaves the window's timer
    // alone.
    if (!wanted.enabled) {
        if (applied.enabled) KillTimer(Main(), kFlushTimerId);
    } else if (!applied.enabled || wanted.intervalMs != applied.intervalMs || wanted.restarts != applied.restarts) {
        // SetTimer with an id the window already uses replaces that timer and starts its countdown
        // again.
        SetTimer(Main(), kFlushTimerId, wanted.intervalMs, nullptr);
    }
    // Recorded in every case, so the next call compares against what was just applied.
    applied = wanted;
}

void SendHotKeyOutput(int hotKey) {
    SerialPort& port = *App().port;
    // A hot key pressed while redirection is stopped sends nothing.
    if (!port.PortOpen()) return;
    std::string text = ControlText(App().advancedWindow, hotKey == 1 ? IDC_HOTKEY1_TEXT : IDC_HOTKEY2_TEXT);
    process_special_characters(text);
    // A failed write is reported with the port number currently selected in the list.
    if (!port.Output(text)) ShowWriteMessage(SelectedPortNumber());
}
