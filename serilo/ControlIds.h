// Control and command identifiers of Serilo's windows. The tests drive the
// real program through these, so they are part of its outside face.
#pragma once

enum SeriloControl {
    // Main window
    IDC_PORTSELECT = 100,
    IDC_BAUD,
    IDC_PARITY,
    IDC_LENGTH,
    IDC_STOP,
    IDC_HANDSHAKE,
    IDC_ENTER_KEY,
    IDC_LF_KEY,
    IDC_START,
    IDC_STOP_REDIRECT,
    IDC_ADVANCED_OPTIONS,
    IDC_ADVANCED_ACTIVE,
    IDC_STARTUP,
    IDC_STARTRUN,
    IDC_HOTKEY1_PRESSED,
    IDC_HOTKEY2_PRESSED,

    // Advanced Options window
    IDC_PREAMBLE_ON = 200,
    IDC_PREAMBLE,
    IDC_PREAMBLE_KEY,
    IDC_PREAMBLE_ADD,
    IDC_POSTAMBLE_ON,
    IDC_POSTAMBLE,
    IDC_POSTAMBLE_KEY,
    IDC_POSTAMBLE_ADD,
    IDC_EOL,
    IDC_HOTKEY1_ON,
    IDC_HOTKEY1,
    IDC_HOTKEY1_TEXT,
    IDC_HOTKEY1_ASCII,
    IDC_HOTKEY1_ASCII_ADD,
    IDC_HOTKEY1_CODE,
    IDC_HOTKEY1_CODE_ADD,
    IDC_HOTKEY2_ON,
    IDC_HOTKEY2,
    IDC_HOTKEY2_TEXT,
    IDC_HOTKEY2_ASCII,
    IDC_HOTKEY2_ASCII_ADD,
    IDC_HOTKEY2_CODE,
    IDC_HOTKEY2_CODE_ADD,
    IDC_DONE,

    // The three replacement pairs: base + pair index (0, 1, 2).
    IDC_REPLACE_ON = 300,
    IDC_SEARCHFOR = 310,
    IDC_SEARCHFOR_ASCII = 320,
    IDC_SEARCHFOR_ASCII_ADD = 330,
    IDC_SEARCHFOR_CODE = 340,
    IDC_SEARCHFOR_CODE_ADD = 350,
    IDC_REPLACEWITH = 360,
    IDC_REPLACEWITH_KEY = 370,
    IDC_REPLACEWITH_ADD = 380,

    // About window
    IDC_ABOUT_LINK = 400,
    IDC_ABOUT_OK,

    // Menu commands
    IDM_HELP_CONTENTS = 500,
    IDM_ABOUT,
};

// Window classes of the program's top-level windows.
#define SERILO_MAIN_CLASS "Serilo-main"
#define SERILO_ADVANCED_CLASS "Serilo-advanced"
#define SERILO_ABOUT_CLASS "Serilo-about"
#define SERILO_HOTKEY_CLASS "Serilo-hotkey"
#define SERILO_ICON_CLASS "Serilo-icon"
