// Types keystroke text into whatever window has the keyboard focus, through
// the system's input injection, and leaves the lock keys as they were.
#pragma once
#include <string>

// With wait true, returns once the focused program has taken the keys in.
void mySendKeys(const std::string& keys, bool wait);

bool IsCapsLockOn();
bool IsNumLockOn();
bool IsScrollLockOn();
void ToggleCapsLock();
void ToggleNumLock();
void ToggleScrollLock();
