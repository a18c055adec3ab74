/*
 * Turns a hot key list selection into a virtual key and a modifier set. The key comes from the
 * item's place in the list and the modifier from words in its text.
 */
#include "HotKeyItem.h"

#include <windows.h>

namespace {

// Tested in this order; a later match replaces an earlier one.
struct ModifierWord {
    const char* word;
    unsigned modifiers;
};
const ModifierWord kModifierWords[] = {{"Alt", MOD_ALT}, {"Ctrl", MOD_CONTROL}, {"Shift", MOD_SHIFT}};
const int kHotKeyItems = 40;

}  // namespace

bool HotKeyFromItem(const std::string& item, int index, unsigned& vk, unsigned& modifiers) {
    // An out-of-range index, such as -1 when nothing is selected, returns false and leaves vk and
    // modifiers unchanged.
    if (index < 0 || index >= kHotKeyItems) return false;
    // Four items per key: indexes 0-3 give F2, 4-7 give F3, and 39 gives VK_F2 + 9, which is F11.
    vk = VK_F2 + static_cast<unsigned>(index / 4);
    modifiers = 0;
    for (const ModifierWord& modifier : kModifierWords)
        if (item.find(modifier.word) != std::string::npos) modifiers = modifier.modifiers;
    return true;
}
