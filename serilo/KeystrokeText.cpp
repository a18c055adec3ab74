/*
 * Splits keystroke text into character strokes and virtual-key strokes. "~" becomes ENTER, and
 * brace groups are resolved first as a single braced character, then against the name table, then
 * as F1-F16. Anything unresolved is typed as plain characters. SwapAsciiLetterCase is separate and
 * is applied by the caller before parsing when Caps Lock is on.
 */
#include "KeystrokeText.h"

#include <windows.h>

#include <cstring>

namespace {

struct NamedKey {
    const char* name;
    unsigned short vk;
    bool extended;
};

// The extended flag is set for the navigation cluster (arrows, Home, End, Insert, Delete, Page
// Up/Down); ENTER, TAB, BS and ESC go out without it.
const NamedKey kNamedKeys[] = {
    {"ENTER", VK_RETURN, false}, {"TAB", VK_TAB, false},      {"HOME", VK_HOME, true},
    {"END", VK_END, true},       {"DEL", VK_DELETE, true},    {"INS", VK_INSERT, true},
    {"BS", VK_BACK, false},      {"DOWN", VK_DOWN, true},     {"UP", VK_UP, true},
    {"LEFT", VK_LEFT, true},     {"RIGHT", VK_RIGHT, true},   {"ESC", VK_ESCAPE, false},
    {"PGDN", VK_NEXT, true},     {"PGUP", VK_PRIOR, true},
};

bool EqualNoCase(const std::string& a, const char* b) {
    return _stricmp(a.c_str(), b) == 0;
}

// "F1" to "F16".
bool LookUpFunctionKey(const std::string& name, unsigned short& vk) {
    // Only two or three characters starting with "F" or "f" can name a function key.
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return false;
    int number = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        number = number * 10 + (name[i] - '0');
    }
    // A leading zero is rejected, so "F01" fails. "F16" gives VK_F1 + 15, while "F0" and "F17"
    // fail; on failure vk is left untouched.
    if (number < 1 || number > 16 || name[1] == '0') return false;
    vk = static_cast<unsigned short>(VK_F1 + number - 1);
    return true;
}

KeyStroke Character(char c) { return KeyStroke{KeyStroke::Character, c, 0, false}; }
KeyStroke Key(unsigned short vk, bool extended) { return KeyStroke{KeyStroke::VirtualKey, 0, vk, extended}; }

}  // namespace

bool LookUpKeyName(const std::string& name, unsigned short& vk, bool& extended) {
    for (const NamedKey& key : kNamedKeys) {
        if (EqualNoCase(name, key.name)) {
            vk = key.vk;
            extended = key.extended;
            return true;
        }
    }
    // Function keys never take the extended flag, so it is cleared before the function-key lookup.
    extended = false;
    return LookUpFunctionKey(name, vk);
}

std::vector<KeyStroke> ParseKeystrokeText(const std::string& text) {
    std::vector<KeyStroke> strokes;
    // Each input character produces at most one stroke, so the text length is an upper bound.
    strokes.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '~') {
            strokes.push_back(Key(VK_RETURN, false));
            ++i;
            continue;
        }
        if (c == '{') {
            // "{x}" stands for x itself, braces included ("{}}" and "{{}").
            if (i + 2 < text.size() && text[i + 2] == '}') {
                strokes.push_back(Character(text[i + 1]));
                i += 3;
                continue;
            }
            // Trace of "{Enter}x": text[2] is 'n', not '}', so close is 6. "Enter" matches "ENTER"
            // regardless of case, one VK_RETURN stroke is added, and parsing resumes at i = 7.
            size_t close = text.find('}', i + 1);
            unsigned short vk = 0;
            bool extended = false;
            // An unknown name or a missing '}' falls through and types only the '{'. Scanning
            // resumes just after it, so "{foo}" types all five characters.
            if (close != std::string::npos && LookUpKeyName(text.substr(i + 1, close - i - 1), vk, extended)) {
                strokes.push_back(Key(vk, extended));
                i = close + 1;
                continue;
            }
        }
        strokes.push_back(Character(c));
        ++i;
    }
    return strokes;
}

std::string SwapAsciiLetterCase(const std::string& text) {
    std::string swapped = text;
    for (char& c : swapped) {
        // Only ASCII letters are swapped; bytes above 127 are left as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}
