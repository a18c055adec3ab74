// The two system-wide hot keys, owned by a hidden window; each sends its
// output string out of the serial port.
#include <windows.h>

#include "App.h"
#include "ControlIds.h"
#include "HotKeyItem.h"
#include "Layout.h"

namespace {

struct HotKeySource {
    int id;         // registration identifier
    int enabledBy;  // check box in the Advanced Options window
    int list;       // hot key list in the Advanced Options window
};

const HotKeySource kHotKeys[] = {{1, IDC_HOTKEY1_ON, IDC_HOTKEY1}, {2, IDC_HOTKEY2_ON, IDC_HOTKEY2}};

LRESULT CALLBACK HotKeyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY && App().hotKeysRegistered && (wParam == 1 || wParam == 2)) {
        SendHotKeyOutput(static_cast<int>(wParam));
        return 0;
    }
    if (message == WM_DESTROY && App().hotKeysRegistered) cmdUnregisterHotKey_Click();
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateHotKeyWindow() {
    return App().hotKeyWindow = CreateHiddenWindow(SERILO_HOTKEY_CLASS, "frmHotKey", HotKeyProcedure);
}

// A combination another program holds is refused by the system; that hot
// key then simply does not fire.
void cmdRegisterHotKey_Click() {
    HWND advanced = App().advancedWindow;
    for (const HotKeySource& hotKey : kHotKeys) {
        UINT vk = 0, modifiers = 0;
        if (!HotKeyFromItem(ControlText(advanced, hotKey.list), SelectedIndex(advanced, hotKey.list), vk, modifiers))
            continue;
        if (IsTicked(advanced, hotKey.enabledBy)) RegisterHotKey(App().hotKeyWindow, hotKey.id, modifiers, vk);
    }
    App().hotKeysRegistered = true;
}

void cmdUnregisterHotKey_Click() {
    for (const HotKeySource& hotKey : kHotKeys) UnregisterHotKey(App().hotKeyWindow, hotKey.id);
    App().hotKeysRegistered = false;
}
