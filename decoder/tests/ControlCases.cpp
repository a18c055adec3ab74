/*
 * Fixture and helpers for decoding messages of real common controls. SetUp registers the control
 * classes, builds a MessageRecorder over the fixture's decoder and a top-level parent, and Control
 * and PopupControl create windows the recorder then watches. ExpectSent sends each case for real
 * and compares what was recorded, while ExpectReturns and ExpectDecoded call the decoder directly.
 * The string helpers build expected lines in the decoder's own layouts.
 */
#include "ControlCases.h"
#include <cwchar>

namespace {
void LoadControlClasses() {
    // A process-wide flag: every SetUp calls this, but the control classes are registered only on
    // the first call.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                        ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_ANIMATE_CLASS};
    InitCommonControlsEx(&classes);
}

std::wstring Describe(UINT message, WPARAM wParam, LPARAM lParam) {
    wchar_t text[96];
    // Trace text for cases without a name: message 0x0401, wParam 0, lParam 0x10 gives "message
    // 0x0401 wParam 0x0 lParam 0x10".
    swprintf(text, 96, L"message 0x%04x wParam 0x%I64x lParam 0x%I64x", message,
             static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
    return text;
}
}  // namespace

std::wstring Hex(ULONG_PTR value) {
    wchar_t text[32];
    // At least eight hex digits after 0x, so 0x10 gives "0x00000010", while 0x123456789 keeps all
    // nine digits.
    swprintf(text, 32, L"0x%08I64x", static_cast<unsigned long long>(value));
    return text;
}

// The parentheses build a wstring first, because two wchar_t pointers cannot be added.
std::wstring HexLine(const wchar_t* label, ULONG_PTR value) { return label + (L": " + Hex(value)); }

Lines DefaultLines(WPARAM wParam, LPARAM lParam) {
    return {HexLine(L"wParam", wParam), HexLine(L"lParam", static_cast<ULONG_PTR>(lParam))};
}

std::wstring RectText(const wchar_t* label, const RECT& rect) {
    wchar_t text[96];
    swprintf(text, 96, L"%ls: %d, %d, %d, %d", label, rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

std::wstring NumberLine(const wchar_t* label, LRESULT value) {
    // Only the low 32 bits count, so an LRESULT of -1 prints as "-1".
    return label + (L": " + std::to_wstring(static_cast<int>(value)));
}

std::wstring HandleText(const void* handle, bool prefix) {
    wchar_t text[32];
    // Only the low 32 bits of the handle are printed, and without the prefix a handle 0x1a2b gives
    // "00001a2b".
    swprintf(text, 32, prefix ? L"0x%08x" : L"%08x", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(handle)));
    return text;
}

void ControlTest::SetUp() {
    LibraryDecoderTest::SetUp();
    // The classes must be registered before any test creates a control window.
    LoadControlClasses();
    recorder_.reset(new MessageRecorder(Decoder()));
    // The parent is made through the recorder, and ASSERT_NE ends SetUp on failure, so the test
    // body does not run.
    parent_ = recorder_->Create(L"Controls", WS_OVERLAPPEDWINDOW, nullptr, 10, 10, 500, 400);
    ASSERT_NE(nullptr, parent_);
}

void ControlTest::TearDown() {
    // Only pop-ups are listed here, because children made by Control go with the parent. IsWindow
    // skips any window a test already destroyed.
    for (HWND control : controls_) {
        if (IsWindow(control)) DestroyWindow(control);
    }
    recorder_.reset();
}

HWND ControlTest::Control(const wchar_t* className, DWORD style, const wchar_t* text) {
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 200, parent_,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    // Non-fatal, so the test goes on and the Expect helpers stop at the null control.
    EXPECT_NE(nullptr, control) << className;
    if (control) recorder_->Watch(control);
    return control;
}

HWND ControlTest::PopupControl(const wchar_t* className, DWORD style) {
    HWND control = CreateWindowExW(0, className, L"", WS_POPUP | style, 10, 10, 200, 100, parent_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(nullptr, control) << className;
    if (control) {
        recorder_->Watch(control);
        // Kept so that TearDown destroys it.
        controls_.push_back(control);
    }
    return control;
}

void ControlTest::ExpectSent(HWND control, const std::vector<MessageCase>& cases) {
    ASSERT_NE(nullptr, control);
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so Find sees only what this one send produced. The lookup with
        // true gives the record that is compared with the returned lines.
        recorder_->Clear();
        SendMessageW(control, c.message, c.wParam, c.lParam);
        const Decoded* in = recorder_->Find(c.message);
        const Decoded* out = recorder_->Find(c.message, true);
        ASSERT_NE(nullptr, in);
        ASSERT_NE(nullptr, out);
        EXPECT_TRUE(in->known);
        EXPECT_EQ(c.name, in->name);
        EXPECT_EQ(c.name, out->name);
        EXPECT_EQ(c.decoded, in->lines);
        EXPECT_EQ(c.returned, out->lines);
    }
}

void ControlTest::ExpectReturns(HWND control, const std::vector<ReturnCase>& cases) {
    ASSERT_NE(nullptr, control);
    for (const ReturnCase& c : cases) {
        // Nothing is sent here: the result is decoded as if the control had returned it.
        SCOPED_TRACE(Describe(c.message, c.wParam, c.lParam));
        Decoded out = DecodeReturnIn(Decoder(), control, c.message, c.result, c.wParam, c.lParam);
        EXPECT_TRUE(out.known);
        EXPECT_EQ(c.returned, out.lines);
    }
}

void ControlTest::ExpectDecoded(HWND control, const std::vector<DecodeCase>& cases) {
    ASSERT_NE(nullptr, control);
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(Describe(c.message, c.wParam, c.lParam));
        // Decoded on the way in only, so the control never receives these parameters.
        Decoded in = DecodeIn(Decoder(), control, c.message, c.wParam, c.lParam);
        EXPECT_TRUE(in.known);
        EXPECT_EQ(c.decoded, in.lines);
    }
}
