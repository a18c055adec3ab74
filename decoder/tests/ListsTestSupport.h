// A real common control of this process whose messages are decoded on their
// way in and out, the way the hook library decodes them in a hooked process.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cwchar>
#include <string>
#include "LibraryDecoder.h"
#include "MessageRecorder.h"

// The decoded message and its decoded return value, and the result itself.
struct RoundTrip {
    std::wstring name;
    Lines in;
    Lines out;
    LRESULT result = 0;
};

// "prefix" followed by the low 32 bits of value as %08x.
inline std::wstring Hex8(const wchar_t* prefix, ULONG_PTR value) {
    wchar_t text[64];
    swprintf(text, 64, L"%ls%08x", prefix, static_cast<unsigned>(value));
    return text;
}

inline std::wstring DefaultReturn(LRESULT result) {
    wchar_t text[40];
    swprintf(text, 40, L"Return: 0x%08I64x", static_cast<unsigned long long>(result));
    return text;
}

inline LPARAM At(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }

// Memory that was given back: a pointer into it leads nowhere.
inline ULONG_PTR AddressOfNothing() {
    void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    return reinterpret_cast<ULONG_PTR>(page) + 0x10;
}

class RecordedControlTest : public LibraryDecoderTest {
protected:
    void TearDown() override {
        if (control_) DestroyWindow(control_);
        delete recorder_;
    }

    HWND CreateControl(const wchar_t* className, DWORD style) {
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&classes);
        recorder_ = new MessageRecorder(Decoder());
        parent_ = recorder_->Create(L"Lists", WS_POPUP);
        control_ = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 200, parent_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (control_) recorder_->Watch(control_);
        return control_;
    }

    // Sends the message to the control and returns what was decoded.
    RoundTrip Send(UINT message, WPARAM wParam, LPARAM lParam) {
        recorder_->Clear();
        RoundTrip trip;
        trip.result = SendMessageW(control_, message, wParam, lParam);
        const Decoded* in = recorder_->Find(message);
        const Decoded* out = recorder_->Find(message, true);
        if (in) trip.name = in->name;
        if (in) trip.in = in->lines;
        if (out) trip.out = out->lines;
        return trip;
    }

    // Decodes without sending: for records the control itself must not see.
    Lines DecodeOnly(UINT message, WPARAM wParam, LPARAM lParam) {
        return DecodeIn(Decoder(), control_, message, wParam, lParam).lines;
    }
    Lines DecodeReturnOnly(UINT message, LRESULT result, WPARAM wParam, LPARAM lParam) {
        return DecodeReturnIn(Decoder(), control_, message, result, wParam, lParam).lines;
    }

    MessageRecorder* recorder_ = nullptr;
    HWND parent_ = nullptr;
    HWND control_ = nullptr;
};

// A case of the tables: a message with known parameters, the lines it must
// give, and the lines its return value must give (empty: the default lines).
struct LinesCase {
    const char* what;
    UINT message;
    const wchar_t* name;
    WPARAM wParam;
    LPARAM lParam;
    Lines in;
    Lines out;
};

inline Lines DefaultParams(WPARAM wParam, LPARAM lParam) {
    wchar_t first[40], second[40];
    swprintf(first, 40, L"wParam: 0x%08I64x", static_cast<unsigned long long>(wParam));
    swprintf(second, 40, L"lParam: 0x%08I64x", static_cast<unsigned long long>(lParam));
    return {first, second};
}

// The message and its name in a case.
#define NAMED(message) message, L## #message

inline void ExpectRoundTrip(const LinesCase& c, const RoundTrip& trip) {
    EXPECT_EQ(c.name, trip.name) << c.what;
    EXPECT_EQ(c.in.empty() ? DefaultParams(c.wParam, c.lParam) : c.in, trip.in) << c.what;
    Lines out = c.out.empty() ? Lines{DefaultReturn(trip.result)} : c.out;
    EXPECT_EQ(out, trip.out) << c.what;
}
