/*
 * Turns received characters into keystroke text. Both paths first run EscapeAll, then turn LF and
 * CR into "~" or drop them, and keep only printable ASCII, with TAB written as "{TAB}". The
 * advanced path first applies the enabled replacements. When advanced options are active it wraps
 * the result in the escaped pre-amble and post-amble. Matching ignores case through a table of the
 * ANSI code page's upper-case letters, built once on first use.
 */
#include "Translation.h"

#include <windows.h>

#include "CodeNotation.h"

namespace {

// The code page's own upper-case letters, so that accented letters of the
// ANSI code page compare without regard to case too.
struct UpperCaseTable {
    char upper[256];
    UpperCaseTable() {
        for (int i = 0; i < 256; ++i) upper[i] = static_cast<char>(i);
        // Entry 0 stays zero, and the other 255 bytes are upper-cased in place.
        CharUpperBuffA(upper + 1, 255);
    }
    char operator()(char c) const { return upper[static_cast<unsigned char>(c)]; }
};

const UpperCaseTable& Upper() {
    static const UpperCaseTable table;
    return table;
}

size_t FindNoCase(const std::string& text, const std::string& search, size_t from) {
    const UpperCaseTable& upper = Upper();
    if (search.size() > text.size()) return std::string::npos;
    // Writing the bound as a sum avoids an unsigned underflow when search is near the text's
    // length.
    for (size_t at = from; at + search.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < search.size() && upper(text[at + i]) == upper(search[i])) ++i;
        if (i == search.size()) return at;
    }
    return std::string::npos;
}

// A line end becomes ENTER ("~") when its box is ticked and disappears otherwise.
std::string TranslateLineEnd(const std::string& text, char lineEnd, bool toEnter) {
    // Text without that line end is returned unchanged.
    if (text.find(lineEnd) == std::string::npos) return text;
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != lineEnd) result += c;
        else if (toEnter) result += '~';
    }
    return result;
}

std::string KeepTypeable(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Line ends already turned into "~" survive. Every other byte outside the printable ASCII
        // range is dropped.
        if (c >= ' ' && c <= '~') result += c;
        else if (c == '\t') result += "{TAB}";
    }
    return result;
}

std::string LineEndsAndFilter(const std::string& text, const TranslationOptions& options) {
    std::string result = TranslateLineEnd(text, '\n', options.lfToEnter);
    // LF is handled before CR. With both boxes ticked, "\r\n" becomes "~~".
    result = TranslateLineEnd(result, '\r', options.crToEnter);
    return KeepTypeable(result);
}

std::string ApplyReplacements(std::string text, const TranslationOptions& options) {
    if (!options.advancedActive) return text;
    for (const Replacement& pair : options.replacements) {
        if (!pair.enabled) continue;
        std::string search = pair.searchFor;
        // The search text is converted from the code notation before matching, and the replacement
        // is escaped as option text.
        process_special_characters(search);
        // Replacements run in table order, each on the result of the one before.
        text = ReplaceNoCase(text, search, EscapeForOptionText(pair.replaceWith));
    }
    return text;
}

}  // namespace

std::string ReplaceNoCase(const std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return text;
    std::string result;
    size_t from = 0;
    size_t at;
    while ((at = FindNoCase(text, search, from)) != std::string::npos) {
        result.append(text, from, at - from);
        result += replacement;
        // Matching resumes after the whole match. Example: "abXab" with "AB" replaced by "Z" gives
        // "ZXZ", and "aaa" with "aa" matches once.
        from = at + search.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string BasicTranslation(const std::string& received, const TranslationOptions& options) {
    return LineEndsAndFilter(EscapeAll(received), options);
}

std::string AdvancedTransformation(const std::string& received, const TranslationOptions& options) {
    // Replacements see the escaped text before line ends are translated and filtered.
    std::string text = ApplyReplacements(EscapeAll(received), options);
    text = LineEndsAndFilter(text, options);
    // The pre-amble and post-amble are added after filtering, so they are never filtered.
    if (options.advancedActive && options.preambleEnabled) text = EscapeForOptionText(options.preamble) + text;
    if (options.advancedActive && options.postambleEnabled) text += EscapeForOptionText(options.postamble);
    return text;
}
