// What an item of the hot key list ("F2", "Alt+F2", ... "Shift+F11") registers.
#pragma once
#include <string>

// index: the item's place in the list (four items per key, F2 first).
bool HotKeyFromItem(const std::string& item, int index, unsigned& vk, unsigned& modifiers);
