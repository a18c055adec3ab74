/*
 * Converts between style values and the text in the value fields. FormatValue writes &H hex.
 * ParseValue trims spaces and tabs, then reads &H hex or signed decimal, and on anything else
 * returns false without touching its output.
 */
#include "ValueText.h"
#include <cctype>
#include <cstdio>

namespace tessaly {
namespace {

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool ParseHex(const std::string& digits, uint32_t& value) {
    // At most 8 digits, so the shifts never lose bits; "&H" on its own leaves no digits and fails.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t result = 0;
    for (char c : digits) {
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
        int digit = isdigit(static_cast<unsigned char>(c)) ? c - '0' : toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        result = result << 4 | uint32_t(digit);
    }
    value = result;
    return true;
}

bool ParseDecimal(const std::string& text, uint32_t& value) {
    bool negative = !text.empty() && text[0] == '-';
    size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return false;
    uint64_t magnitude = 0;
    // The limit is checked after every digit, so the magnitude stays at or below 0xFFFFFFFF * 10 +
    // 9 and never overflows 64 bits; "4294967296" fails on its last digit.
    const uint64_t limit = negative ? 0x80000000ull : 0xFFFFFFFFull;
    for (size_t i = start; i < text.size(); ++i) {
        if (!isdigit(static_cast<unsigned char>(text[i]))) return false;
        magnitude = magnitude * 10 + uint64_t(text[i] - '0');
        if (magnitude > limit) return false;
    }
    // A negative number wraps to its 32-bit pattern: "-1" gives 0xFFFFFFFF and "-2147483648" gives
    // 0x80000000.
    value = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
    return true;
}

}  // namespace

std::string FormatValue(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "&H%X", static_cast<unsigned>(value));
    return text;
}

bool ParseValue(const std::string& text, uint32_t& value) {
    std::string trimmed = Trimmed(text);
    if (trimmed.size() >= 2 && trimmed[0] == '&' && (trimmed[1] == 'H' || trimmed[1] == 'h'))
        return ParseHex(trimmed.substr(2), value);
    return ParseDecimal(trimmed, value);
}

}  // namespace tessaly
