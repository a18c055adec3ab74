#include "CodeNotation.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads the leading decimal digits of a group; false when the value is
// beyond a character code, so that the group can be left out.
bool GroupCode(const std::string& digits, unsigned char& code) {
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 255) return false;
    }
    code = static_cast<unsigned char>(value);
    return true;
}

std::string Escape(const std::string& text, const char* specials) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        if (c != '\0' && std::strchr(specials, c)) {
            escaped += '{';
            escaped += c;
            escaped += '}';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

void process_special_characters(std::string& text) {
    std::string result;
    std::string rest = text;
    size_t close;
    while ((close = rest.find('}')) != std::string::npos) {
        size_t open = rest.find('{');
        if (open == std::string::npos || open > close) {
            // A "}" with no "{" before it is no group: it stands for itself.
            size_t upTo = (open == std::string::npos) ? close + 1 : open;
            result.append(rest, 0, upTo);
            rest.erase(0, upTo);
            continue;
        }
        result.append(rest, 0, open);
        rest.erase(0, open);
        close -= open;
        unsigned char code = 0;
        if (GroupCode(rest.substr(1, close - 1), code)) result += static_cast<char>(code);
        rest.erase(0, close + 1);
    }
    text = result + rest;
}

void test_brackets(const std::string& text, int& count) {
    count = static_cast<int>(std::count(text.begin(), text.end(), '{')) -
            static_cast<int>(std::count(text.begin(), text.end(), '}'));
}

std::string EscapeAll(const std::string& text) { return Escape(text, "}{^+%~()[]"); }

std::string EscapeForOptionText(const std::string& text) { return Escape(text, "+^%~()[]"); }
