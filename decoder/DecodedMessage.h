// DecodedMessage: one message or return value being decoded. Built on the stack
// of the hooked thread, filled by the decoders, read by the packet sender.
//
// Parameters and results are pointer-sized. Lines print them with
// L"%08I64x" and Hex64(value), which widens without sign; in a 32-bit build the
// text is the same as "%08x" would give. Handles, which fit in 32 bits, print
// with "%08x" and HandleBits(handle).
#pragma once
#include <windows.h>
#include <utility>
#include <vector>
#include "SafeRead.h"
#include "WString.h"
#include "WindowInfo.h"

inline unsigned long long Hex64(ULONG_PTR value) { return value; }
inline unsigned HandleBits(const void* handle) {
    return static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(handle));
}

class DecodedMessage {
public:
    static constexpr int kNameUnits = 256;  // 255 characters and the terminator

    DecodedMessage(WPARAM wParam, LPARAM lParam, HWND window, UINT message, bool posted);
    DecodedMessage(const DecodedMessage&) = delete;
    DecodedMessage& operator=(const DecodedMessage&) = delete;

    // The window's class name, fetched once; empty when the window is gone.
    WString ClassName() { return knownClassName_.IsEmpty() ? windowInfo_.ClassName() : knownClassName_; }
    // The class name when the caller knows it already (looked up once per window).
    void SetKnownClassName(WString name) { knownClassName_ = std::move(name); }
    // Texts that describe the window (class, styles, geometry).
    WindowInfo& Info() { return windowInfo_; }

    void AddLine(const wchar_t* text);
    void AddLine(const WString& text) { AddLine(text.c_str()); }
    // Wide printf notation with the platform's meaning ("%s" wide, "%S" 8-bit).
    void AddFormattedLine(const wchar_t* format, ...);
    void AddFormattedLineV(const wchar_t* format, va_list args);
    void AddResultLine(bool success);
    // "label: True" or "label: False".
    void AddTrueFalseLine(const wchar_t* label, bool value);
    void AddDefaultParamLines();
    void AddDefaultReturnLine(LRESULT result);
    // One line that tells a structure at address could not be read.
    void AddUnreadableLine(const wchar_t* what, ULONG_PTR address);

    // Reads a T at address; on failure adds the unreadable line for `what`.
    template <typename T>
    bool ReadParam(ULONG_PTR address, T& value, const wchar_t* what) {
        if (SafeReadValue(address, value)) return true;
        AddUnreadableLine(what, address);
        return false;
    }

    // Copies text, cut to 255 characters.
    void SetName(const wchar_t* text);
    const wchar_t* Name() const { return name_; }

    int LineCount() const { return lineCount_; }
    // The lines one after another, each with its terminator.
    const wchar_t* LineUnits() const { return lines_.data(); }
    size_t LineUnitCount() const { return lines_.size(); }
    // The lines as separate strings, for tests and in-process callers.
    std::vector<WString> Lines() const;

    bool posted;
    bool known = false;
    HWND window;
    UINT message;
    UINT groupMask = 0;
    UINT family = 0;
    WPARAM wParam;
    LPARAM lParam;

private:
    WindowInfo windowInfo_;
    WString knownClassName_;
    std::vector<wchar_t> lines_;
    int lineCount_ = 0;
    wchar_t name_[kNameUnits] = {0};
};
