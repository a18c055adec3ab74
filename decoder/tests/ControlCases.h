// Tables of messages sent to real controls of this process, and what the
// decoder of the hook library must make of each message and its return value.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>
#include "LibraryDecoder.h"
#include "MessageRecorder.h"

// One message sent for real: its parameters, the name it must get, the lines
// of the message on its way in and those of the value the control returned.
struct MessageCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const wchar_t* name;
    Lines decoded;
    Lines returned;
};

// A return value a control will not give on demand (errors, odd states),
// decoded as if the control had returned it.
struct ReturnCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    Lines returned;
};

// A message decoded on its way in without being sent: parameters that a
// control would refuse or act on in ways a test does not want.
struct DecodeCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Lines decoded;
};

template <typename T>
LPARAM At(const T* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// "0x%08x" of a pointer-sized value, as the default lines print it.
std::wstring Hex(ULONG_PTR value);
// The two default lines of a message.
Lines DefaultLines(WPARAM wParam, LPARAM lParam);
// "label: 0x%08x" with a value of pointer size.
std::wstring HexLine(const wchar_t* label, ULONG_PTR value);

// "label: l, t, r, b".
std::wstring RectText(const wchar_t* label, const RECT& rect);
// "label: N" with the value as an int.
std::wstring NumberLine(const wchar_t* label, LRESULT value);

// "0x%08x" and "%08x" of a handle, as the decoders print handles.
std::wstring HandleText(const void* handle, bool prefix = true);

class ControlTest : public LibraryDecoderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child control of a top-level window, its messages recorded from now on.
    HWND Control(const wchar_t* className, DWORD style = 0, const wchar_t* text = L"");
    // A control created by itself (a tooltip, a pop-up).
    HWND PopupControl(const wchar_t* className, DWORD style = 0);

    void ExpectSent(HWND control, const std::vector<MessageCase>& cases);
    void ExpectReturns(HWND control, const std::vector<ReturnCase>& cases);
    void ExpectDecoded(HWND control, const std::vector<DecodeCase>& cases);

    HWND Parent() const { return parent_; }

private:
    std::unique_ptr<MessageRecorder> recorder_;
    HWND parent_ = nullptr;
    std::vector<HWND> controls_;
};
