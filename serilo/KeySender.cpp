#include "KeySender.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "KeystrokeText.h"

namespace {

// Keys go out in slices so that a long text never piles up unboundedly in the
// target's queue, and "wait" can follow the target slice by slice.
const size_t kInputsPerSlice = 256;
const UINT kWaitPerSliceMs = 5000;
const BYTE kLockScanCode = 0x45;

// The layout's answers for one text, asked once per key or character.
struct LayoutCache {
    SHORT keyOf[256];
    WORD scanOf[256];
    bool keyKnown[256] = {};
    bool scanKnown[256] = {};

    SHORT KeyFor(char c) {
        unsigned char index = static_cast<unsigned char>(c);
        if (!keyKnown[index]) keyOf[index] = VkKeyScanA(c), keyKnown[index] = true;
        return keyOf[index];
    }
    WORD ScanFor(WORD vk) {
        unsigned char index = static_cast<unsigned char>(vk);
        if (!scanKnown[index]) scanOf[index] = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)), scanKnown[index] = true;
        return scanOf[index];
    }
};

INPUT KeyInput(LayoutCache& layout, WORD vk, bool up, bool extended) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = layout.ScanFor(vk);
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT UnicodeInput(wchar_t unit, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void AddKeyPress(std::vector<INPUT>& inputs, LayoutCache& layout, WORD vk, bool extended) {
    inputs.push_back(KeyInput(layout, vk, false, extended));
    inputs.push_back(KeyInput(layout, vk, true, extended));
}

// A character the keyboard layout can produce with at most Shift is typed as
// that key; anything else (a character of the code page with no key of its
// own) is typed as the character itself.
void AddCharacter(std::vector<INPUT>& inputs, LayoutCache& layout, char c) {
    SHORT scan = layout.KeyFor(c);
    BYTE vk = LOBYTE(scan);
    BYTE shiftState = HIBYTE(scan);
    if (scan != -1 && (shiftState & ~1) == 0) {
        bool shift = (shiftState & 1) != 0;
        if (shift) inputs.push_back(KeyInput(layout, VK_SHIFT, false, false));
        AddKeyPress(inputs, layout, vk, false);
        if (shift) inputs.push_back(KeyInput(layout, VK_SHIFT, true, false));
        return;
    }
    wchar_t unit = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &c, 1, &unit, 1) != 1) return;
    inputs.push_back(UnicodeInput(unit, false));
    inputs.push_back(UnicodeInput(unit, true));
}

std::vector<INPUT> InputsFor(const std::string& keys) {
    std::vector<INPUT> inputs;
    LayoutCache layout;
    for (const KeyStroke& stroke : ParseKeystrokeText(keys)) {
        if (stroke.kind == KeyStroke::VirtualKey) AddKeyPress(inputs, layout, stroke.vk, stroke.extended);
        else AddCharacter(inputs, layout, stroke.character);
    }
    return inputs;
}

// The window that receives the keys, when it belongs to another thread.
HWND ForeignFocusWindow() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info)) return nullptr;
    HWND target = info.hwndFocus ? info.hwndFocus : info.hwndActive;
    if (!target || GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId()) return nullptr;
    return target;
}

// A sent message is handled only when the target asks for its next message,
// i.e. after it has dealt with the one in hand; a hung target is not waited on.
void WaitForTarget() {
    HWND target = ForeignFocusWindow();
    if (!target) return;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWaitPerSliceMs, &ignored);
}

void Inject(std::vector<INPUT>& inputs, bool wait) {
    for (size_t start = 0; start < inputs.size(); start += kInputsPerSlice) {
        UINT count = static_cast<UINT>(std::min(kInputsPerSlice, inputs.size() - start));
        UINT sent = 0;
        // Injection can be refused for a moment (for example while a secure
        // desktop is up); try the rest again rather than drop keys silently.
        for (int attempt = 0; attempt < 20 && sent < count; ++attempt) {
            sent += SendInput(count - sent, &inputs[start + sent], sizeof(INPUT));
            if (sent < count) Sleep(50);
        }
        if (wait) WaitForTarget();
    }
}

bool IsNtFamily(DWORD& platform) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version)) return false;
#pragma GCC diagnostic pop
    platform = version.dwPlatformId;
    return platform == VER_PLATFORM_WIN32_NT;
}

void ToggleLock(BYTE vk) {
    DWORD platform = 0;
    if (IsNtFamily(platform)) {
        keybd_event(vk, kLockScanCode, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(vk, kLockScanCode, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    } else if (platform == VER_PLATFORM_WIN32_WINDOWS) {
        BYTE state[256];
        if (!GetKeyboardState(state)) return;
        state[vk] = static_cast<BYTE>(state[vk] ^ 1);
        SetKeyboardState(state);
    }
}

bool KeyboardStateByteSet(BYTE vk) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    return state[vk] != 0;
}

struct LockStates {
    bool caps, num, scroll;
};

LockStates CurrentLockStates() { return LockStates{IsCapsLockOn(), IsNumLockOn(), IsScrollLockOn()}; }

}  // namespace

bool IsCapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
bool IsNumLockOn() { return KeyboardStateByteSet(VK_NUMLOCK); }
bool IsScrollLockOn() { return KeyboardStateByteSet(VK_SCROLL); }
void ToggleCapsLock() { ToggleLock(VK_CAPITAL); }
void ToggleNumLock() { ToggleLock(VK_NUMLOCK); }
void ToggleScrollLock() { ToggleLock(VK_SCROLL); }

void mySendKeys(const std::string& keys, bool wait) {
    LockStates before = CurrentLockStates();
    std::vector<INPUT> inputs = InputsFor(before.caps ? SwapAsciiLetterCase(keys) : keys);
    Inject(inputs, wait);
    LockStates after = CurrentLockStates();
    if (after.num != before.num) ToggleNumLock();
    if (after.caps != before.caps) ToggleCapsLock();
    if (after.scroll != before.scroll) ToggleScrollLock();
}
