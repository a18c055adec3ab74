// Style values as the value fields show and accept them.
#pragma once
#include <cstdint>
#include <string>

namespace tessaly {

// "&H" and the hexadecimal digits in capitals without leading zeros: "&H16CF0000", "&H0".
std::string FormatValue(uint32_t value);

// Accepts "&H" followed by 1 to 8 hexadecimal digits, or a decimal number from
// -2147483648 to 4294967295 (negative numbers as their 32-bit pattern), with
// blanks around. Anything else is not a number: false, and value is left alone.
bool ParseValue(const std::string& text, uint32_t& value);

}  // namespace tessaly
