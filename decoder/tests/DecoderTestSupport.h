// Decoding in this process, the way the hook library decodes in a hooked one.
#pragma once
#include <string>
#include <vector>
#include "CMessageDecoder.h"

// Owns copies of everything a test checks, so the result stays valid after the DecodedMessage it
// came from is gone and compares as plain std::wstring vectors.
struct Decoded {
    std::wstring name;
    std::vector<std::wstring> lines;
    bool known;
    UINT groupMask;
    UINT family;
};

// Reads each WString through c_str into a std::wstring, keeping the decoder's line order.
inline Decoded Capture(DecodedMessage& message) {
    Decoded result{message.Name(), {}, message.known, message.groupMask, message.family};
    for (const WString& line : message.Lines()) result.lines.push_back(line.c_str());
    return result;
}

// Hands the message straight to Decode without sending it, so no window procedure runs and the
// decoder sees exactly the given parameters.
inline Decoded DecodeIn(CMessageDecoder& decoder, HWND window, UINT number, WPARAM wParam = 0, LPARAM lParam = 0) {
    DecodedMessage message(wParam, lParam, window, number, false);
    decoder.Decode(message);
    return Capture(message);
}

// Same path for a result: DecodeReturnValue gets the LRESULT together with wParam and lParam,
// which some return lines depend on.
inline Decoded DecodeReturnIn(CMessageDecoder& decoder, HWND window, UINT number, LRESULT result,
                              WPARAM wParam = 0, LPARAM lParam = 0) {
    DecodedMessage message(wParam, lParam, window, number, false);
    decoder.DecodeReturnValue(message, result);
    return Capture(message);
}

typedef std::vector<std::wstring> Lines;
