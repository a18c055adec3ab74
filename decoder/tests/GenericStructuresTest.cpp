// The generic rows that read a structure through lParam: real messages of
// real windows, and the same messages with pointers that cannot be read.
#include <gtest/gtest.h>
#include <cwchar>
#include "GuardedPages.h"
#include "MessageRecorder.h"
#include "LibraryDecoder.h"
#include "TestSupport.h"

namespace {
// Formats as 0x and at least eight lowercase hex digits, the width the decoder's pointer lines
// use; a value above 32 bits prints in full.
std::wstring Hex(ULONG_PTR value) {
    wchar_t text[32];
    swprintf(text, 32, L"0x%08I64x", static_cast<unsigned long long>(value));
    return text;
}

// Keeps only the low 32 bits of the handle before formatting, matching how the expected hwnd lines
// show a window handle.
std::wstring HandleHex(HWND window) { return Hex(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(window))); }

// Builds the line a structure reader gives on bad memory, e.g. Unreadable(L"RECT", 0x10) gives
// "RECT: unreadable at 0x00000010".
std::wstring Unreadable(const wchar_t* what, ULONG_PTR address) { return what + (L": unreadable at " + Hex(address)); }

LPARAM At(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }
}  // namespace

class GenericStructures : public LibraryDecoderTest {
protected:
    // A recorded pop-up window whose creation messages are already forgotten.
    HWND QuietWindow(MessageRecorder& recorder) {
        // Clearing after creation means later Find calls see only the messages the test itself
        // causes, not the creation traffic.
        HWND window = recorder.Create(L"Recorded", WS_POPUP);
        recorder.Clear();
        return window;
    }
};

TEST_F(GenericStructures, CreationShowsTheCreateStructOfTheWindow) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    // The last argument becomes lpCreateParams, so the first line must show 0x00001234, and
    // position and size become the x, y, cx and cy lines.
    HWND window = recorder.Create(L"Recorded", WS_POPUP, nullptr, 11, 22, 333, 144, false,
                                  reinterpret_cast<void*>(0x1234));
    ASSERT_NE(nullptr, window);
    // Both creation messages carry the same CREATESTRUCT, so each must give the same twelve lines
    // in field order.
    for (UINT message : {UINT(WM_NCCREATE), UINT(WM_CREATE)}) {
        const Decoded* create = recorder.Find(message);
        ASSERT_NE(nullptr, create) << message;
        ASSERT_EQ(12u, create->lines.size()) << create->name;
        const Lines& lines = create->lines;
        EXPECT_EQ(L"lpCreateParams: 0x00001234", lines[0]);
        EXPECT_EQ(L"hInstance: " + Hex(reinterpret_cast<ULONG_PTR>(GetModuleHandleW(nullptr))), lines[1]);
        EXPECT_EQ(L"hMenu: 0x00000000", lines[2]);
        EXPECT_EQ(L"hwndParent: 0x00000000", lines[3]);
        EXPECT_EQ((Lines{L"x: 11", L"y: 22", L"cx: 333", L"cy: 144"}), Lines(lines.begin() + 4, lines.begin() + 8));
        // Style and extended style text can include bits added during creation, so only the start
        // of those lines is pinned.
        EXPECT_EQ(0u, lines[8].find(L"style: ")) << lines[8];
        EXPECT_EQ(0u, lines[8].find(L"style: WS_POPUP")) << lines[8];
        EXPECT_EQ(L"lpszName: Recorded", lines[9]);
        EXPECT_EQ(L"lpszClass: DecoderRecordedWindow", lines[10]);
        EXPECT_EQ(0u, lines[11].find(L"dwExStyle: ")) << lines[11];
    }
    // The second Find argument selects the returned record; WM_NCCREATE returned 1, the value that
    // lets creation go on.
    EXPECT_EQ((Lines{L"Return: 0x00000001"}), recorder.Find(WM_NCCREATE, true)->lines);
}

TEST_F(GenericStructures, ClassGivenAsAtomIsNamedWithTheAtomMark) {
    CMessageDecoder& decoder = Decoder();
    testsupport::TestWindow window(L"GenericStructuresWindow");
    WNDCLASSW info;
    // The nonzero value GetClassInfoW returns is used as the class atom; MAKEINTATOM passes it
    // where a name pointer would be, so the decoder must tell it apart from a string and add the
    // (ATOM) mark.
    ATOM atom = static_cast<ATOM>(GetClassInfoW(GetModuleHandleW(nullptr), L"GenericStructuresWindow", &info));
    ASSERT_NE(0, atom);
    CREATESTRUCTW create = {};
    create.lpszName = L"named";
    create.lpszClass = MAKEINTATOM(atom);
    Lines lines = DecodeIn(decoder, window, WM_CREATE, 0, At(&create)).lines;
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ(L"lpszName: named", lines[9]);
    EXPECT_EQ(0u, lines[10].find(L"lpszClass: ")) << lines[10];
    EXPECT_NE(std::wstring::npos, lines[10].find(L" (ATOM)")) << lines[10];
}

TEST_F(GenericStructures, MovingAndSizingShowTheWindowPosRecords) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND window = QuietWindow(recorder);
    // One SetWindowPos both moves and sizes; the test expects WM_WINDOWPOSCHANGING,
    // WM_WINDOWPOSCHANGED, WM_SIZE and WM_MOVE in the recorder, and leaves the insert-after line
    // unchecked.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 40, 50, 260, 170, SWP_NOZORDER | SWP_NOACTIVATE));
    for (UINT message : {UINT(WM_WINDOWPOSCHANGING), UINT(WM_WINDOWPOSCHANGED)}) {
        const Decoded* position = recorder.Find(message);
        ASSERT_NE(nullptr, position) << message;
        ASSERT_EQ(5u, position->lines.size()) << position->name;
        EXPECT_EQ(L"hwnd: " + HandleHex(window), position->lines[0]);
        EXPECT_EQ(L"Position: 40, 50", position->lines[2]);
        EXPECT_EQ(L"Size: 260, 170", position->lines[3]);
        for (const wchar_t* flag : {L"SWP_NOZORDER", L"SWP_NOACTIVATE"}) {
            EXPECT_NE(std::wstring::npos, position->lines[4].find(flag)) << position->lines[4];
        }
    }
    const Decoded* size = recorder.Find(WM_SIZE);
    ASSERT_NE(nullptr, size);
    EXPECT_EQ((Lines{L"Style: SIZE_RESTORED", L"Width: 260", L"Height: 170"}), size->lines);
    const Decoded* move = recorder.Find(WM_MOVE);
    ASSERT_NE(nullptr, move);
    EXPECT_EQ((Lines{L"xPos: 40", L"yPos: 50"}), move->lines);
}

TEST_F(GenericStructures, SentStructuresAreShownFieldByField) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND window = QuietWindow(recorder);

    MINMAXINFO info = {};
    info.ptMaxSize = {800, 600};
    info.ptMaxPosition = {-4, -5};
    info.ptMinTrackSize = {10, 11};
    info.ptMaxTrackSize = {1000, 900};
    // Sent directly so the structure holds exactly the values set above; the inbound labels are
    // pinned as the decoder spells them.
    SendMessageW(window, WM_GETMINMAXINFO, 0, At(&info));
    EXPECT_EQ((Lines{L"Maximixed size: 800, 600", L"Maximixed position: -4, -5", L"Minimum tracking size: 10, 11",
                     L"Maximum tracking size: 1000, 900"}),
              recorder.Find(WM_GETMINMAXINFO)->lines);
    // The returned record uses different labels from the inbound one; only the first two labels
    // and the last line are pinned, the values are not.
    const Lines& returned = recorder.Find(WM_GETMINMAXINFO, true)->lines;
    ASSERT_EQ(5u, returned.size());
    EXPECT_EQ(0u, returned[0].find(L"Maximised size: ")) << returned[0];
    EXPECT_EQ(0u, returned[1].find(L"Maximised position: ")) << returned[1];
    EXPECT_EQ(L"Continue processing: False", returned[4]);

    // wParam TRUE makes the decoder read a full NCCALCSIZE_PARAMS: three rectangles, then the
    // WINDOWPOS it points to, whose flags 0 give the empty last line.
    WINDOWPOS position = {window, HWND_NOTOPMOST, 1, 2, 3, 4, 0};
    NCCALCSIZE_PARAMS sizes = {{{0, 0, 100, 80}, {1, 1, 99, 79}, {2, 2, 98, 78}}, &position};
    SendMessageW(window, WM_NCCALCSIZE, TRUE, At(&sizes));
    EXPECT_EQ((Lines{L"Indicate client area: True", L"Proposed area: 0, 0, 100, 80", L"Previous area: 1, 1, 99, 79",
                     L"Client area: 2, 2, 98, 78", L"hwnd: " + HandleHex(window), L"hwndInsertAfter: HWND_NOTOPMOST",
                     L"Position: 1, 2", L"Size: 3, 4", L""}),
              recorder.Find(WM_NCCALCSIZE)->lines);
    // Cleared so the next Find returns the FALSE send, not the TRUE one above.
    recorder.Clear();
    RECT proposed = {5, 6, 7, 8};
    // With FALSE, lParam is read as a single RECT, so only two lines result.
    SendMessageW(window, WM_NCCALCSIZE, FALSE, At(&proposed));
    EXPECT_EQ((Lines{L"Indicate client area: False", L"Proposed area: 5, 6, 7, 8"}),
              recorder.Find(WM_NCCALCSIZE)->lines);

    RECT dragged = {10, 20, 30, 40};
    // WM_SIZING names its edge from wParam before the rectangle; WM_MOVING has no wParam line.
    SendMessageW(window, WM_SIZING, WMSZ_BOTTOMRIGHT, At(&dragged));
    EXPECT_EQ((Lines{L"WMSZ_BOTTOMRIGHT", L"RECT: 10, 20, 30, 40"}), recorder.Find(WM_SIZING)->lines);
    SendMessageW(window, WM_MOVING, 0, At(&dragged));
    EXPECT_EQ((Lines{L"RECT: 10, 20, 30, 40"}), recorder.Find(WM_MOVING)->lines);
}

TEST_F(GenericStructures, TextsAreReadFromTheWindowsBuffers) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND wide = recorder.Create(L"Wide", WS_POPUP);
    // The trailing true makes this window non-Unicode, which the asserts below confirm before any
    // text is decoded.
    HWND ansi = recorder.Create(L"Narrow", WS_POPUP, nullptr, 0, 0, 50, 50, true);
    ASSERT_TRUE(IsWindowUnicode(wide));
    ASSERT_FALSE(IsWindowUnicode(ansi));

    struct TextCase {
        HWND window;
        const wchar_t* text;
    } cases[] = {{wide, L"Wide text \x263a"}, {ansi, L"ANSI text"}};
    for (const TextCase& c : cases) {
        recorder.Clear();
        ASSERT_TRUE(SetWindowTextW(c.window, c.text));
        wchar_t buffer[64];
        char narrow[64];
        // GetWindowText sends WM_GETTEXT with a 64-unit buffer; the returned record reads the
        // filled buffer and the returned length, both for the wide and for the ANSI window.
        int length = IsWindowUnicode(c.window) ? GetWindowTextW(c.window, buffer, 64)
                                               : GetWindowTextA(c.window, narrow, 64);
        ASSERT_EQ(static_cast<int>(wcslen(c.text)), length);
        // The WM_SETTEXT line is checked only for the Unicode window.
        if (IsWindowUnicode(c.window)) {
            EXPECT_EQ((Lines{std::wstring(L"Text: ") + c.text}), recorder.Find(WM_SETTEXT)->lines);
        }
        const Decoded* asked = recorder.Find(WM_GETTEXT);
        ASSERT_NE(nullptr, asked);
        EXPECT_EQ(L"Text buffer length: 64", asked->lines[1]);
        EXPECT_EQ((Lines{std::wstring(L"Text: ") + c.text, L"Text length: " + std::to_wstring(length)}),
                  recorder.Find(WM_GETTEXT, true)->lines);
    }
}

TEST_F(GenericStructures, StyleChangesNameTheOldAndNewStyles) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND window = QuietWindow(recorder);
    // Each SetWindowLongW call raises its own style pair; the lines checked first are those of the
    // GWL_STYLE change, and the extended pair is found by scanning every record for the Old
    // extended style label.
    SetWindowLongW(window, GWL_STYLE, WS_POPUP | WS_BORDER);
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    const Lines& style = recorder.Find(WM_STYLECHANGING)->lines;
    ASSERT_EQ(2u, style.size());
    EXPECT_EQ(0u, style[0].find(L"Old style: ")) << style[0];
    EXPECT_EQ(0u, style[1].find(L"New style: ")) << style[1];
    const Lines& changed = recorder.Find(WM_STYLECHANGED)->lines;
    ASSERT_EQ(2u, changed.size());
    EXPECT_EQ(style[0], changed[0]);
    EXPECT_EQ(L"Old style: WS_POPUP | WS_CLIPSIBLINGS", style[0]);
    EXPECT_EQ(L"New style: WS_POPUP | WS_BORDER", style[1]);
    bool sawExtended = false;
    for (const Record& record : recorder.Records()) {
        if (record.message != WM_STYLECHANGING || record.decoded.lines.empty()) continue;
        if (record.decoded.lines[0].find(L"Old extended style: ") != 0) continue;
        sawExtended = true;
        ASSERT_EQ(2u, record.decoded.lines.size());
        EXPECT_EQ(0u, record.decoded.lines[1].find(L"New extended style: ")) << record.decoded.lines[1];
        EXPECT_NE(std::wstring::npos, record.decoded.lines[1].find(L"WS_EX_TOOLWINDOW")) << record.decoded.lines[1];
    }
    EXPECT_TRUE(sawExtended);
}

TEST_F(GenericStructures, StylesOfAClassWithStylesOfItsOwnNameThemAndEndInLeftoverBits) {
    CMessageDecoder& decoder = Decoder();
    testsupport::TestWindow button(L"Button", L"check", WS_POPUP | BS_CHECKBOX);
    // The STYLESTRUCT is built by hand, so any combination can be decoded; button styles are named
    // after the window styles and the leftover 0x10 ends the line as hex.
    STYLESTRUCT styles = {WS_CHILD | BS_CHECKBOX | 0x10, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | 0x10};
    EXPECT_EQ((Lines{L"Old style: WS_CHILD | BS_CHECKBOX | 0x00000010",
                     L"New style: WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | 0x00000010"}),
              DecodeIn(decoder, button, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), At(&styles)).lines);
}

TEST_F(GenericStructures, OwnerDrawnButtonSendsItsDrawItemStruct) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND parent = recorder.Create(L"Owner", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 100);
    // A child's HMENU is its control ID, so the ID line must read 7; BS_OWNERDRAW makes the button
    // ask its parent to draw it.
    HWND button = CreateWindowExW(0, L"Button", L"drawn", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 80, 24, parent,
                                  reinterpret_cast<HMENU>(7), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, button);
    recorder.Clear();
    // Invalidating and updating forces a paint, which sends WM_DRAWITEM to the recorded parent.
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    const Decoded* draw = recorder.Find(WM_DRAWITEM);
    ASSERT_NE(nullptr, draw);
    ASSERT_EQ(9u, draw->lines.size());
    const Lines& lines = draw->lines;
    EXPECT_EQ(L"ID: 7", lines[0]);
    EXPECT_EQ(L"Control type: ODT_BUTTON", lines[1]);
    EXPECT_EQ(L"Item ID: 0", lines[2]);
    EXPECT_EQ(L"Item action: ODA_DRAWENTIRE", lines[3]);
    EXPECT_EQ(0u, lines[4].find(L"Item state: ")) << lines[4];
    EXPECT_EQ(L"Hwnd item: " + HandleHex(button), lines[5]);
    // The item rectangle matches the 80 by 24 size the button was created with.
    EXPECT_EQ(L"Item RECT: 0, 0, 80, 24", lines[6]);
    EXPECT_EQ(L"Item data: 0x00000000", lines[7]);
    EXPECT_EQ(0u, lines[8].find(L"HDC: 0x")) << lines[8];
}

TEST_F(GenericStructures, FontHandlesShowTheirLogicalFont) {
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND window = QuietWindow(recorder);
    // Height -13, FW_BOLD (700) and italic TRUE are the values checked below; LOGFONT has fourteen
    // fields, one line each in declaration order, so the face name is last.
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ASSERT_NE(nullptr, font);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    const Lines& lines = recorder.Find(WM_SETFONT)->lines;
    ASSERT_EQ(14u, lines.size());
    EXPECT_EQ(L"lfHeight: -13", lines[0]);
    EXPECT_EQ(L"lfWeight: 700", lines[4]);
    EXPECT_EQ(L"lfItalic: 1", lines[5]);
    EXPECT_EQ(L"lfFaceName: Tahoma", lines[13]);
    DeleteObject(font);
}

// Every row that reads through lParam, given memory that cannot be read: the
// lines say so and the process goes on.
TEST_F(GenericStructures, UnreadableStructuresGiveTheUnreadableLine) {
    CMessageDecoder& decoder = Decoder();
    testsupport::TestWindow window(L"GenericStructuresWindow");
    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    // The first address of the no-access second page, so any read there faults at once.
    const ULONG_PTR unreadable = reinterpret_cast<ULONG_PTR>(pages.Base()) + 4096;
    // Four readable bytes: less than any of the structures, but a whole string.
    const BYTE half[4] = {'a', 0, 0, 0};
    // The four bytes end right at the guard, so a structure starting there begins readable but
    // runs into it; as wide text they are L"a" plus its terminator, which is why text rows skip
    // this address.
    const ULONG_PTR straddling = reinterpret_cast<ULONG_PTR>(pages.PlaceAtEnd(half, sizeof half));

    // before holds the lines that need no memory and must still come first; what is the label of
    // the unreadable line, and text marks rows that read a string.
    struct BadCase {
        UINT message;
        WPARAM wParam;
        Lines before;  // the lines that come from the parameters alone
        const wchar_t* what;
        bool text;
    } cases[] = {
        {WM_CREATE, 0, {}, L"CREATESTRUCT", false},
        {WM_NCCREATE, 0, {}, L"CREATESTRUCT", false},
        {WM_WINDOWPOSCHANGING, 0, {}, L"WINDOWPOS", false},
        {WM_WINDOWPOSCHANGED, 0, {}, L"WINDOWPOS", false},
        {WM_GETMINMAXINFO, 0, {}, L"MINMAXINFO", false},
        {WM_NCCALCSIZE, 1, {L"Indicate client area: True"}, L"NCCALCSIZE_PARAMS", false},
        {WM_NCCALCSIZE, 0, {L"Indicate client area: False"}, L"RECT", false},
        {WM_DRAWITEM, 3, {L"ID: 3"}, L"DRAWITEMSTRUCT", false},
        {WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), {}, L"STYLESTRUCT", false},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), {}, L"STYLESTRUCT", false},
        {WM_SIZING, WMSZ_LEFT, {L"WMSZ_LEFT"}, L"RECT", false},
        {WM_MOVING, 0, {}, L"RECT", false},
        {WM_SETTEXT, 0, {}, L"Text", true},
        {WM_WININICHANGE, 0, {}, L"Value", true},
        {WM_DEVMODECHANGE, 0, {}, L"Device", true},
    };
    // Three kinds of bad pointer: wholly unreadable, readable at the start but cut off, and a low
    // address such as 0x10. Each case must give its parameter lines followed by exactly one
    // unreadable line with the full address.
    for (ULONG_PTR address : {unreadable, straddling, ULONG_PTR(0x10)}) {
        for (const BadCase& c : cases) {
            if (c.text && address == straddling) continue;
            Decoded decoded = DecodeIn(decoder, window, c.message, c.wParam, static_cast<LPARAM>(address));
            Lines expected = c.before;
            expected.push_back(Unreadable(c.what, address));
            EXPECT_EQ(expected, decoded.lines) << decoded.name;
        }
        // On return the unreadable MINMAXINFO line still comes first, before the continue line
        // taken from result 1.
        EXPECT_EQ((Lines{Unreadable(L"MINMAXINFO", address), L"Continue processing: True"}),
                  DecodeReturnIn(decoder, window, WM_GETMINMAXINFO, 1, 0, static_cast<LPARAM>(address)).lines);
        // The straddling bytes hold a whole string, so the WM_GETTEXT return check would read it
        // and is skipped there.
        if (address == straddling) continue;
        // With result 5 and a buffer that cannot be read, the text line becomes the unreadable
        // line while the length still comes from the result.
        EXPECT_EQ((Lines{Unreadable(L"Text", address), L"Text length: 5"}),
                  DecodeReturnIn(decoder, window, WM_GETTEXT, 5, 64, static_cast<LPARAM>(address)).lines);
    }
}

// Structures that are readable but point on to memory that is not.
TEST_F(GenericStructures, UnreadableInnerPointersGiveTheUnreadableLine) {
    CMessageDecoder& decoder = Decoder();
    testsupport::TestWindow window(L"GenericStructuresWindow");
    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    const ULONG_PTR unreadable = reinterpret_cast<ULONG_PTR>(pages.Base()) + 4096;

    // The three rectangles are readable and only lppos points into the guard, so four lines decode
    // and the fifth reports the WINDOWPOS address.
    NCCALCSIZE_PARAMS sizes = {{{0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 3, 3}},
                               reinterpret_cast<WINDOWPOS*>(unreadable)};
    Lines calc = DecodeIn(decoder, window, WM_NCCALCSIZE, 1, At(&sizes)).lines;
    ASSERT_EQ(5u, calc.size());
    EXPECT_EQ(L"Client area: 0, 0, 3, 3", calc[3]);
    EXPECT_EQ(Unreadable(L"WINDOWPOS", unreadable), calc[4]);

    CREATESTRUCTW create = {};
    // Both string pointers aim at the guard page while the CREATESTRUCT itself is readable; the
    // other ten lines must still appear, keeping twelve.
    create.lpszName = reinterpret_cast<LPCWSTR>(unreadable);
    create.lpszClass = reinterpret_cast<LPCWSTR>(unreadable);
    Lines created = DecodeIn(decoder, window, WM_CREATE, 0, At(&create)).lines;
    ASSERT_EQ(12u, created.size());
    EXPECT_EQ(Unreadable(L"lpszName", unreadable), created[9]);
    EXPECT_EQ(Unreadable(L"lpszClass", unreadable), created[10]);
}
