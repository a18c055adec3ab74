// The Advanced Options window: pre-amble, post-amble, replacements, framing
// and hot key strings, with the buttons that insert key names and codes.
#include <windows.h>

#include <cstdlib>

#include "App.h"
#include "CodeNotation.h"
#include "ControlIds.h"
#include "Layout.h"

namespace {

// Pairs the text shown in a key list with the key name that its Add button appends to a text
// field.
struct SpecialKey {
    const char* item;
    const char* inserted;
};

// A list's selected index is looked up in this same table by InsertedFor, and ItemTexts fills the
// lists from it in the same order, so both stay in step however the entries are ordered.
const SpecialKey kSpecialKeys[] = {
    {"Enter", "{ENTER}"},       {"HOME", "{HOME}"},       {"TAB", "{TAB}"},         {"Del", "{DEL}"},
    {"Back Space", "{BS}"},     {"Down Arrow", "{DOWN}"}, {"Up Arrow", "{UP}"},     {"Left Arrow", "{LEFT}"},
    {"Right Arrow", "{RIGHT}"}, {"ESC", "{ESC}"},         {"Page Down", "{PGDN}"},  {"Page Up", "{PGUP}"},
    {"F1", "{F1}"},   {"F2", "{F2}"},   {"F3", "{F3}"},   {"F4", "{F4}"},   {"F5", "{F5}"},   {"F6", "{F6}"},
    {"F7", "{F7}"},   {"F8", "{F8}"},   {"F9", "{F9}"},   {"F10", "{F10}"}, {"F11", "{F11}"}, {"F12", "{F12}"},
    {"F13", "{F13}"}, {"F14", "{F14}"}, {"F15", "{F15}"}, {"F16", "{F16}"},
};

// Pairs a list item with a "{n}" group in the decimal code notation that
// process_special_characters decodes, so "{13}" stands for the character with code 13.
struct InputCharacter {
    const char* item;
    const char* inserted;
};

// Used by the three Search-for lists and their Add Ascii code buttons.
const InputCharacter kInputCharacters[] = {
    {"CR", "{13}"}, {"LFD", "{10}"}, {"ESC", "{27}"}, {"TAB", "{09}"}, {"Back Space", "{08}"},
};
// Holds the same five entries as kInputCharacters, with TAB and Back Space swapped. ItemTexts
// sizes and fills its list with kInputCharacterCount, so this table must keep the same number of
// entries as kInputCharacters.
const InputCharacter kHotKeyCharacters[] = {
    {"CR", "{13}"}, {"LFD", "{10}"}, {"ESC", "{27}"}, {"Back Space", "{08}"}, {"TAB", "{09}"},
};

// The item text itself is what matters here. ReadTranslationOptions passes it on as endOfLineMode,
// OnDone tests it with IsDelayMode, and the configuration file stores it and matches it by text,
// so renaming an entry stops saved settings from selecting it.
const char* const kEndOfLineModes[] = {"CR",          "LFD",         ",",           "TAB",         "DELAY 250mS",
                                       "DELAY 1 sec", "DELAY 2 sec", "DELAY 3 sec", "DELAY 4 sec", "DELAY 5 sec"};

// Taken from the tables, so the arrays in ItemTexts grow with them.
const size_t kSpecialKeyCount = sizeof kSpecialKeys / sizeof kSpecialKeys[0];
const size_t kInputCharacterCount = sizeof kInputCharacters / sizeof kInputCharacters[0];

// Item texts of the lists, gathered once from the tables above.
struct ItemTexts {
    // Each pointer refers into a static table and stays valid for the life of the program.
    const char* specialKeys[kSpecialKeyCount];
    const char* inputCharacters[kInputCharacterCount];
    const char* hotKeyCharacters[kInputCharacterCount];
    // 40 names: F2 to F11, each plain and with Alt, Ctrl and Shift. The longest, "Shift+F11",
    // needs 10 of the 12 bytes.
    char hotKeyNames[40][12];
    // Points into hotKeyNames of the same object. It stays valid only because Items() keeps that
    // object static.
    const char* hotKeys[40];
    ItemTexts() {
        for (size_t i = 0; i < kSpecialKeyCount; ++i) specialKeys[i] = kSpecialKeys[i].item;
        for (size_t i = 0; i < kInputCharacterCount; ++i) {
            inputCharacters[i] = kInputCharacters[i].item;
            hotKeyCharacters[i] = kHotKeyCharacters[i].item;
        }
        const char* const prefixes[] = {"", "Alt+", "Ctrl+", "Shift+"};
        for (int i = 0; i < 40; ++i) {
            // The modifier cycles fastest. Index 0 gives "F2", 1 gives "Alt+F2", 3 gives
            // "Shift+F2", 4 gives "F3", and 39 gives "Shift+F11".
            wsprintfA(hotKeyNames[i], "%sF%d", prefixes[i % 4], 2 + i / 4);
            hotKeys[i] = hotKeyNames[i];
        }
    }
};

// Built on the first call and kept until exit, so the item pointers handed to FillLists never
// dangle.
const ItemTexts& Items() {
    static const ItemTexts items;
    return items;
}

// Holds the handle stored at WM_CREATE, and is null before the window exists.
HWND Advanced() { return App().advancedWindow; }

// Places in twips: a check column, then label, field, list, button, code, button.
const int kCheckX = 240, kCheckW = 1800, kLabelX = 2160, kLabelW = 2400, kFieldX = 4620, kFieldW = 1560;
const int kListX = 6300, kListW = 1320, kAddX = 7740, kAddW = 1500, kCodeX = 9360, kCodeW = 600;
// kRowH is the height of one row of controls. List controls are given kDrop as their height
// instead.
const int kUserX = 10080, kUserW = 1500, kRowH = 330, kDrop = 2400;

// Expands to 11 controls for replacement pair i. Search-for controls sit at y, Replace-with
// controls at y + 420, and labels are 30 twips lower to line up with the fields. Every id is a
// base plus i, the same indexing that kInsertButtons and ReadTranslationOptions use.
#define REPLACEMENT_ROWS(i, y, number)                                                                            \
    {IDC_REPLACE_ON + i, ControlKind::Check, "Replace String " number, kCheckX, y, kCheckW, kRowH,                 \
     "Enable this to find and replace a selected string from the input data"},                                     \
    {-1, ControlKind::Label, "Search for input string " number, kLabelX, y + 30, kLabelW, kRowH, nullptr},         \
    {IDC_SEARCHFOR + i, ControlKind::Text, "", kFieldX, y, kFieldW, kRowH,                                         \
     "Enter a search string to find and replace if required."},                                                    \
    {IDC_SEARCHFOR_ASCII + i, ControlKind::List, "", kListX, y, kListW, kDrop,                                     \
     "Add a special input character value if required."},                                                          \
    {IDC_SEARCHFOR_ASCII_ADD + i, ControlKind::Button, "Add Ascii code", kAddX, y, kAddW, kRowH, nullptr},         \
    {IDC_SEARCHFOR_CODE + i, ControlKind::Text, "", kCodeX, y, kCodeW, kRowH,                                      \
     "Enter an ascii decimal code if required."},                                                                  \
    {IDC_SEARCHFOR_CODE_ADD + i, ControlKind::Button, "Add user defined", kUserX, y, kUserW, kRowH, nullptr},      \
    {-1, ControlKind::Label, "Replace with", kLabelX, y + 450, kLabelW, kRowH, nullptr},                           \
    {IDC_REPLACEWITH + i, ControlKind::Text, "", kFieldX, y + 420, kFieldW, kRowH,                                 \
     "Enter a string to replace the search string found."},                                                        \
    {IDC_REPLACEWITH_KEY + i, ControlKind::List, "", kListX, y + 420, kListW, kDrop,                               \
     "Add a special keyboard key character if required."},                                                         \
    {IDC_REPLACEWITH_ADD + i, ControlKind::Button, "Add special  key", kAddX, y + 420, kAddW, kRowH, nullptr}

// #k turns the number into text, so 1 gives "Enable Hotkey1" and "Hotkey 1". Each id is passed in
// because the hot key ids are separate enum members, not base plus index.
#define HOTKEY_ROWS(k, y, on, list, text, ascii, asciiAdd, code, codeAdd, enableTip)                               \
    {on, ControlKind::Check, "Enable Hotkey" #k, kCheckX, y, kCheckW, kRowH, enableTip},                           \
    {-1, ControlKind::Label, "Hotkey " #k, kLabelX, y + 30, kLabelW, kRowH, nullptr},                               \
    {list, ControlKind::List, "", kFieldX, y, kFieldW, kDrop,                                                      \
     "Select a hotkey to be used to trigger an output to the COM port."},                                          \
    {-1, ControlKind::Label, "Hotkey " #k " Output string", kLabelX, y + 450, kLabelW, kRowH, nullptr},             \
    {text, ControlKind::Text, "", kFieldX, y + 420, kFieldW, kRowH,                                                \
     "Enter an output string to be assocaited with the hot key. This is sent out through the COM port."},          \
    {ascii, ControlKind::List, "", kListX, y + 420, kListW, kDrop, "Add a special input character value if required."}, \
    {asciiAdd, ControlKind::Button, "Add Ascii code", kAddX, y + 420, kAddW, kRowH, nullptr},                      \
    {code, ControlKind::Text, "", kCodeX, y + 420, kCodeW, kRowH, "Enter an ascii decimal code if required."},     \
    {codeAdd, ControlKind::Button, "Add user defined", kUserX, y + 420, kUserW, kRowH, nullptr}

// The text field runs from the label column to the end of the field column: 4620 + 1560 - 2160 =
// 4020 twips wide.
#define AMBLE_ROW(y, on, caption, onTip, text, textTip, list, add)                                                 \
    {on, ControlKind::Check, caption, kCheckX, y, kCheckW, kRowH, onTip},                                          \
    {text, ControlKind::Text, "", kLabelX, y, kFieldX + kFieldW - kLabelX, kRowH, textTip},                        \
    {list, ControlKind::List, "", kListX, y, kListW, kDrop, "Add a special keyboard key character if required."},  \
    {add, ControlKind::Button, "Add special  key", kAddX, y, kAddW, kRowH, nullptr}

// The same table creates the controls at WM_CREATE and resizes them at WM_DPICHANGED. Id -1 marks
// captions that no code addresses. The replacement pairs start 950 twips apart, which leaves room
// for their two lines (420 + 330).
const ControlSpec kControls[] = {
    {-1, ControlKind::Heading, "SERILO Advanced options screen", 240, 120, 8000, 480, nullptr},
    {-1, ControlKind::Label, "Enable Option", kCheckX, 700, kCheckW, 280, nullptr},
    AMBLE_ROW(1000, IDC_PREAMBLE_ON, "Pre-amble",
              "Enable this to send the Pre-amble text before transfering the received data.", IDC_PREAMBLE,
              "Enter a Pre-amble string if required.", IDC_PREAMBLE_KEY, IDC_PREAMBLE_ADD),
    AMBLE_ROW(1450, IDC_POSTAMBLE_ON, "Post-amble",
              "Enable this to send the Post-amble text after transfering the received data.", IDC_POSTAMBLE,
              "Enter a Post-amble string if required.", IDC_POSTAMBLE_KEY, IDC_POSTAMBLE_ADD),
    REPLACEMENT_ROWS(0, 2000, "1"),
    REPLACEMENT_ROWS(1, 2950, "2"),
    REPLACEMENT_ROWS(2, 3900, "3"),
    {-1, ControlKind::Label, "End of Line Character in input string", kCheckX, 4930, 3800, kRowH, nullptr},
    {IDC_EOL, ControlKind::List, "", kFieldX, 4900, kFieldW, kDrop,
     "Select the input character used to signify the end of the input string."},
    HOTKEY_ROWS(1, 5500, IDC_HOTKEY1_ON, IDC_HOTKEY1, IDC_HOTKEY1_TEXT, IDC_HOTKEY1_ASCII, IDC_HOTKEY1_ASCII_ADD,
                IDC_HOTKEY1_CODE, IDC_HOTKEY1_CODE_ADD,
                "Enable this to send a string out of the COM port when Hotkey1 is pressed."),
    HOTKEY_ROWS(2, 6450, IDC_HOTKEY2_ON, IDC_HOTKEY2, IDC_HOTKEY2_TEXT, IDC_HOTKEY2_ASCII, IDC_HOTKEY2_ASCII_ADD,
                IDC_HOTKEY2_CODE, IDC_HOTKEY2_CODE_ADD, nullptr),
    {IDC_DONE, ControlKind::Button, "DONE", 4620, 7500, 2400, 500, nullptr},
};

// Hotkey 2 starts at index 1 ("Alt+F2") and Hotkey 1 at index 0 ("F2"), so the two hot keys start
// out different.
ListSpec ListOf(int id, const char* const* items, size_t count, int initial) { return ListSpec{id, items, count, initial}; }

// Called from WM_CREATE after CreateControls, because the lists must already exist.
void FillAllLists(HWND window) {
    const ItemTexts& items = Items();
    const ListSpec lists[] = {
        ListOf(IDC_PREAMBLE_KEY, items.specialKeys, kSpecialKeyCount, 0),
        ListOf(IDC_POSTAMBLE_KEY, items.specialKeys, kSpecialKeyCount, 0),
        ListOf(IDC_REPLACEWITH_KEY + 0, items.specialKeys, kSpecialKeyCount, 0),
        ListOf(IDC_REPLACEWITH_KEY + 1, items.specialKeys, kSpecialKeyCount, 0),
        ListOf(IDC_REPLACEWITH_KEY + 2, items.specialKeys, kSpecialKeyCount, 0),
        ListOf(IDC_SEARCHFOR_ASCII + 0, items.inputCharacters, kInputCharacterCount, 0),
        ListOf(IDC_SEARCHFOR_ASCII + 1, items.inputCharacters, kInputCharacterCount, 0),
        ListOf(IDC_SEARCHFOR_ASCII + 2, items.inputCharacters, kInputCharacterCount, 0),
        ListOf(IDC_EOL, kEndOfLineModes, sizeof kEndOfLineModes / sizeof kEndOfLineModes[0], 0),
        ListOf(IDC_HOTKEY1, items.hotKeys, 40, 0),
        ListOf(IDC_HOTKEY2, items.hotKeys, 40, 1),
        ListOf(IDC_HOTKEY1_ASCII, items.hotKeyCharacters, kInputCharacterCount, -1),
        ListOf(IDC_HOTKEY2_ASCII, items.hotKeyCharacters, kInputCharacterCount, -1),
    };
    // The array size is taken from the initialiser, so adding a ListOf line needs no other change.
    FillLists(window, lists, sizeof lists / sizeof lists[0]);
}

// Where an insert button puts its text, and what kind of text it inserts.
enum class Insert { SpecialKey, InputCode, HotKeyCode, UserCode };

// One row of the table that OnCommand searches for the id of a clicked button.
struct InsertButton {
    int button;
    Insert kind;
    int source;  // the list or code field read
    int target;  // the text field appended to
};

// Each button id appears once. OnCommand does not stop at a match, so a duplicate row would insert
// twice.
const InsertButton kInsertButtons[] = {
    {IDC_PREAMBLE_ADD, Insert::SpecialKey, IDC_PREAMBLE_KEY, IDC_PREAMBLE},
    {IDC_POSTAMBLE_ADD, Insert::SpecialKey, IDC_POSTAMBLE_KEY, IDC_POSTAMBLE},
    {IDC_REPLACEWITH_ADD + 0, Insert::SpecialKey, IDC_REPLACEWITH_KEY + 0, IDC_REPLACEWITH + 0},
    {IDC_REPLACEWITH_ADD + 1, Insert::SpecialKey, IDC_REPLACEWITH_KEY + 1, IDC_REPLACEWITH + 1},
    {IDC_REPLACEWITH_ADD + 2, Insert::SpecialKey, IDC_REPLACEWITH_KEY + 2, IDC_REPLACEWITH + 2},
    {IDC_SEARCHFOR_ASCII_ADD + 0, Insert::InputCode, IDC_SEARCHFOR_ASCII + 0, IDC_SEARCHFOR + 0},
    {IDC_SEARCHFOR_ASCII_ADD + 1, Insert::InputCode, IDC_SEARCHFOR_ASCII + 1, IDC_SEARCHFOR + 1},
    {IDC_SEARCHFOR_ASCII_ADD + 2, Insert::InputCode, IDC_SEARCHFOR_ASCII + 2, IDC_SEARCHFOR + 2},
    {IDC_HOTKEY1_ASCII_ADD, Insert::HotKeyCode, IDC_HOTKEY1_ASCII, IDC_HOTKEY1_TEXT},
    {IDC_HOTKEY2_ASCII_ADD, Insert::HotKeyCode, IDC_HOTKEY2_ASCII, IDC_HOTKEY2_TEXT},
    {IDC_SEARCHFOR_CODE_ADD + 0, Insert::UserCode, IDC_SEARCHFOR_CODE + 0, IDC_SEARCHFOR + 0},
    {IDC_SEARCHFOR_CODE_ADD + 1, Insert::UserCode, IDC_SEARCHFOR_CODE + 1, IDC_SEARCHFOR + 1},
    {IDC_SEARCHFOR_CODE_ADD + 2, Insert::UserCode, IDC_SEARCHFOR_CODE + 2, IDC_SEARCHFOR + 2},
    {IDC_HOTKEY1_CODE_ADD, Insert::UserCode, IDC_HOTKEY1_CODE, IDC_HOTKEY1_TEXT},
    {IDC_HOTKEY2_CODE_ADD, Insert::UserCode, IDC_HOTKEY2_CODE, IDC_HOTKEY2_TEXT},
};

// The texts whose braces DONE checks, in the order it reports them.
const int kBracedTexts[] = {IDC_PREAMBLE,        IDC_POSTAMBLE,       IDC_SEARCHFOR + 0,    IDC_SEARCHFOR + 1,
                            IDC_SEARCHFOR + 2,   IDC_REPLACEWITH + 0, IDC_REPLACEWITH + 1,  IDC_REPLACEWITH + 2,
                            IDC_HOTKEY1_TEXT,    IDC_HOTKEY2_TEXT};

// DONE sets Advanced Active from these checkboxes, so a new option switch has to be added here to
// count.
const int kAdvancedSwitches[] = {IDC_PREAMBLE_ON,    IDC_POSTAMBLE_ON,   IDC_REPLACE_ON + 0, IDC_REPLACE_ON + 1,
                                 IDC_REPLACE_ON + 2, IDC_HOTKEY1_ON,     IDC_HOTKEY2_ON};

template <typename Entry, size_t N>
const char* InsertedFor(const Entry (&table)[N], int index) {
    // A negative or too-large index, for example from a list with nothing selected, gives nullptr,
    // and OnInsert then appends nothing.
    return index >= 0 && static_cast<size_t>(index) < N ? table[index].inserted : nullptr;
}

// A user code is appended as typed ("{007}" stays "{007}"); above 255 it is refused.
void InsertUserCode(const InsertButton& button) {
    std::string code = ControlText(Advanced(), button.source);
    // strtol reads the leading decimal number, so "300" is refused with a message and "65" appends
    // "{65}".
    if (std::strtol(code.c_str(), nullptr, 10) > 255) {
        ShowMessage(Advanced(), "Ascii codes are from 0-255 only", kProgramTitle, MB_OK);
        return;
    }
    AppendToText(Advanced(), button.target, "{" + code + "}");
}

// User codes come from a text field, not a list, so that case returns before the selected index is
// used.
void OnInsert(const InsertButton& button) {
    int index = SelectedIndex(Advanced(), button.source);
    const char* inserted = nullptr;
    switch (button.kind) {
    case Insert::SpecialKey: inserted = InsertedFor(kSpecialKeys, index); break;
    case Insert::InputCode: inserted = InsertedFor(kInputCharacters, index); break;
    case Insert::HotKeyCode: inserted = InsertedFor(kHotKeyCharacters, index); break;
    case Insert::UserCode: InsertUserCode(button); return;
    }
    if (inserted) AppendToText(Advanced(), button.target, inserted);
}

// Puts window's top-left corner at placeOf's screen position, keeping window's size and Z order.
// OpenAdvancedWindow and OnDone use it to swap the two windows in one place.
void MoveOnto(HWND window, HWND placeOf) {
    RECT place;
    GetWindowRect(placeOf, &place);
    SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void OnDone() {
    App().CURRENT_WINDOW = 1;
    // Checks the texts in table order. At the first text whose counts of "{" and "}" differ, for
    // example "{13", it shows a message, gives that field the focus and stays on this window.
    for (int id : kBracedTexts) {
        int count = 0;
        test_brackets(ControlText(Advanced(), id), count);
        if (count != 0) {
            ShowMessage(Advanced(), "Ensure '{' is matched with corresponding '}'  ", kProgramTitle, MB_OK);
            SetFocus(GetDlgItem(Advanced(), id));
            return;
        }
    }
    // The main window is placed where this one stood and shown before this window is hidden.
    MoveOnto(App().mainWindow, Advanced());
    ShowWindow(App().mainWindow, SW_SHOW);
    ShowWindow(Advanced(), SW_HIDE);
    // Advanced Active follows whether any switch in kAdvancedSwitches is ticked.
    SetAdvancedActive(AnyAdvancedOptionTicked());
    // Outside the delay modes the flush interval goes back to 250 ms and is applied through
    // SyncFlushTimer. With a delay mode selected the interval is left as it is.
    if (!IsDelayMode(ControlText(Advanced(), IDC_EOL))) {
        App().pipeline.timer.intervalMs = 250;
        SyncFlushTimer();
    }
}

// DONE is handled first. Any other click runs the insert row whose button id matches, if there is
// one.
void OnCommand(int id) {
    if (id == IDC_DONE) {
        OnDone();
        return;
    }
    for (const InsertButton& button : kInsertButtons)
        if (button.button == id) OnInsert(button);
}

// WM_CREATE and WM_DPICHANGED return 0 without FormDefault. WM_COMMAND falls through to
// FormDefault after any click has been handled.
LRESULT CALLBACK AdvancedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Stored before the controls are created, so Advanced() returns this window during
        // creation and list filling.
        App().advancedWindow = window;
        CreateControls(window, kControls, sizeof kControls / sizeof kControls[0]);
        FillAllLists(window);
        return 0;
    case WM_DPICHANGED:
        FitControlsToDpi(window, kControls, sizeof kControls / sizeof kControls[0], lParam);
        return 0;
    case WM_COMMAND:
        // Only button clicks are acted on. Other notifications from the edit and list controls
        // reach FormDefault only.
        if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
        break;
    }
    return FormDefault(window, message, wParam, lParam);
}

}  // namespace

// 11820 x 8200 twips holds the widest row (10080 + 1500 = 11580) and the DONE button, whose bottom
// edge is at 7500 + 500 = 8000.
HWND CreateAdvancedWindow() { return CreateFormWindow(SERILO_ADVANCED_CLASS, AdvancedProcedure, 11820, 8200); }

// Mirrors OnDone: marks this window as current, places it over the main window, shows it, then
// hides the main window.
void OpenAdvancedWindow() {
    App().CURRENT_WINDOW = 2;
    MoveOnto(Advanced(), App().mainWindow);
    ShowWindow(Advanced(), SW_SHOW);
    ShowWindow(App().mainWindow, SW_HIDE);
}

// Returns at the first ticked switch, and returns false when none is ticked.
bool AnyAdvancedOptionTicked() {
    for (int id : kAdvancedSwitches)
        if (IsTicked(Advanced(), id)) return true;
    return false;
}

// Reads the controls of both windows at the moment of the call, so the result reflects whatever is
// on screen, even if DONE was not pressed. Texts are returned as typed, braces included.
TranslationOptions ReadTranslationOptions() {
    HWND main = App().mainWindow;
    HWND advanced = Advanced();
    TranslationOptions options;
    options.crToEnter = IsTicked(main, IDC_ENTER_KEY);
    options.lfToEnter = IsTicked(main, IDC_LF_KEY);
    options.advancedActive = AdvancedActiveEnabled();
    options.endOfLineMode = ControlText(advanced, IDC_EOL);
    options.preambleEnabled = IsTicked(advanced, IDC_PREAMBLE_ON);
    options.preamble = ControlText(advanced, IDC_PREAMBLE);
    options.postambleEnabled = IsTicked(advanced, IDC_POSTAMBLE_ON);
    options.postamble = ControlText(advanced, IDC_POSTAMBLE);
    // Three pairs, each read from base id + i.
    for (int i = 0; i < 3; ++i) {
        options.replacements[i].enabled = IsTicked(advanced, IDC_REPLACE_ON + i);
        options.replacements[i].searchFor = ControlText(advanced, IDC_SEARCHFOR + i);
        options.replacements[i].replaceWith = ControlText(advanced, IDC_REPLACEWITH + i);
    }
    return options;
}
