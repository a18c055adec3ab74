// Keystroke text: the text form of what Serilo types. "~" is ENTER, "{x}" is
// the character x itself, "{NAME}" a named key; everything else is itself.
#pragma once
#include <string>
#include <vector>

struct KeyStroke {
    enum Kind { Character, VirtualKey } kind;
    char character;        // Character: the ANSI character to type
    unsigned short vk;     // VirtualKey: the key to press and release
    bool extended;         // VirtualKey: needs the extended-key flag
};

// Looks a key name up without regard to case; false when it is not a key.
bool LookUpKeyName(const std::string& name, unsigned short& vk, bool& extended);

// Splits keystroke text into strokes. Text with no defined meaning (an unknown
// or unclosed brace group, a lone "}", unbraced + ^ % ( ) [ ]) is typed as the
// characters it consists of, so nothing a user writes can fail the sender.
std::vector<KeyStroke> ParseKeystrokeText(const std::string& text);

// Caps Lock inverts letters, so swapping them first gives the intended case.
std::string SwapAsciiLetterCase(const std::string& text);
