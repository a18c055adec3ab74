#include <cwchar>
#include <vector>
#include "GenericHandlers.h"

namespace {
// The first bytes are shown as numbers; a text is read from this many at most.
constexpr size_t kShownBytes = 32;
constexpr size_t kMostTextBytes = 8192;

bool IsShownCharacter(unsigned unit) {
    return unit >= 0x20 ? unit != 0x7f : unit == L'\t' || unit == L'\r' || unit == L'\n';
}

// Trailing terminators (a C string sent with its own) are not part of the text.
size_t WithoutTerminators(const BYTE* bytes, size_t size, size_t unitSize) {
    while (size >= unitSize) {
        bool zero = true;
        for (size_t i = 0; i < unitSize; ++i) zero = zero && bytes[size - unitSize + i] == 0;
        if (!zero) break;
        size -= unitSize;
    }
    return size;
}

bool AllShown(const WString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsShownCharacter(text.c_str()[i])) return false;
    return true;
}

// The bytes as text when they read as one: UTF-8 first (so plain ASCII is
// never taken for wide characters), then UTF-16; each only when every
// character of it can be shown.
bool DataAsText(const BYTE* bytes, size_t size, WString& text) {
    size_t narrow = WithoutTerminators(bytes, size, 1);
    if (narrow > 0) {
        int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                        static_cast<int>(narrow), nullptr, 0);
        if (units > 0) {
            std::vector<wchar_t> wide(units);
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                static_cast<int>(narrow), wide.data(), units);
            text = WString(wide.data(), units);
            if (AllShown(text)) return true;
        }
    }
    size_t wideBytes = WithoutTerminators(bytes, size - size % 2, 2);
    if (wideBytes == 0 || size % 2) return false;
    const wchar_t* units = reinterpret_cast<const wchar_t*>(bytes);
    int count = static_cast<int>(wideBytes / 2);
    if (!WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, count, nullptr, 0, nullptr, nullptr)) return false;
    text = WString(units, count);
    return AllShown(text);
}
}  // namespace

// The sending window, the number the sender chose, the size, then the data:
// its first bytes as numbers, and all of it as text when it reads as text.
void DecodeCopyData(DecodedMessage& message) {
    message.AddFormattedLine(L"Sending window: 0x%08x", HandleBits(reinterpret_cast<HWND>(message.wParam)));
    COPYDATASTRUCT copy;
    if (!message.ReadParam(message.lParam, copy, L"COPYDATASTRUCT")) return;
    message.AddFormattedLine(L"dwData: 0x%08I64x", Hex64(copy.dwData));
    message.AddFormattedLine(L"cbData: %u", static_cast<unsigned>(copy.cbData));
    if (copy.cbData == 0) return;
    const ULONG_PTR data = reinterpret_cast<ULONG_PTR>(copy.lpData);
    size_t size = copy.cbData < kMostTextBytes ? copy.cbData : kMostTextBytes;
    std::vector<BYTE> bytes(size);
    if (!SafeRead(data, bytes.data(), size)) {
        message.AddUnreadableLine(L"Data", data);
        return;
    }
    WString numbers;
    for (size_t i = 0; i < size && i < kShownBytes; ++i) {
        wchar_t number[4];
        swprintf(number, 4, i ? L" %02x" : L"%02x", bytes[i]);
        numbers += number;
    }
    if (copy.cbData > kShownBytes) numbers += L" ...";
    message.AddFormattedLine(L"Data: %s", numbers.c_str());
    WString text;
    if (DataAsText(bytes.data(), size, text)) {
        message.AddFormattedLine(copy.cbData > size ? L"Data as text: %s ..." : L"Data as text: %s", text.c_str());
    }
}
