// The character-code notation of search texts and hot key strings ("{13}" is
// a CR), and the escaping that keeps received characters out of key syntax.
#pragma once
#include <string>

// Decodes "{n}" groups (n decimal, 0 to 255) into the character with code n.
void process_special_characters(std::string& text);

// count = number of "{" minus number of "}".
void test_brackets(const std::string& text, int& count);

// "{x}" for each of } { ^ + % ~ ( ) [ ].
std::string EscapeAll(const std::string& text);
// "{x}" for + ^ % ~ ( ) [ ] only, so that named keys such as "{ENTER}" stay keys.
std::string EscapeForOptionText(const std::string& text);
