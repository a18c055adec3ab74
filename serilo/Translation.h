// Turns received characters into keystroke text: the basic translation and
// the advanced transformation with replacements, pre-amble and post-amble.
#pragma once
#include <string>

struct Replacement {
    bool enabled = false;
    std::string searchFor;    // in the character-code notation
    std::string replaceWith;  // keystroke text written by the user
};

// A snapshot of the controls that shape the translation.
struct TranslationOptions {
    bool crToEnter = false;
    bool lfToEnter = false;
    bool advancedActive = false;
    std::string endOfLineMode = "CR";
    bool preambleEnabled = false;
    std::string preamble;
    bool postambleEnabled = false;
    std::string postamble;
    Replacement replacements[3];
};

// Every non-overlapping occurrence of search (any letter case) becomes
// replacement; an empty search text changes nothing.
std::string ReplaceNoCase(const std::string& text, const std::string& search, const std::string& replacement);

std::string BasicTranslation(const std::string& received, const TranslationOptions& options);
std::string AdvancedTransformation(const std::string& received, const TranslationOptions& options);
