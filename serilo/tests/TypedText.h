// How the focus helper reports the characters it received: printable ASCII
// as itself, a backslash doubled, everything else as \xHH (or \uHHHH).
#pragma once
#include <cstdio>
#include <string>

inline std::string EscapeTyped(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        char code[12];
        if (c == L'\\') out += "\\\\";
        else if (c >= 32 && c < 127) out += static_cast<char>(c);
        else if (c < 256) { snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c)); out += code; }
        else { snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c)); out += code; }
    }
    return out;
}

inline std::string EscapeTyped(const std::string& bytes) {
    std::wstring wide;
    for (char c : bytes) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return EscapeTyped(wide);
}
