// The generic rows whose lines come from the parameters themselves, and the
// return lines of every row that has its own, decoded for a real window.
#include <gtest/gtest.h>
#include "DecoderTestSupport.h"
#include "LibraryDecoder.h"
#include "TestSupport.h"

using testsupport::TestWindow;

namespace {
// One row of expectations: the exact lines, in order, that decoding the message with wParam and
// lParam must give; an empty list means the row adds no lines at all.
struct LinesCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Lines lines;
};

// Packs two ints into lParam through WORD, so negatives keep only their low 16 bits: Point(-5, 10)
// carries 0xFFFB, which a row reading signed shows as -5 and a row reading unsigned shows as
// 65531.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Values outside a row's named set drop the name line rather than fail: WM_SIZE with 7,
// WM_ACTIVATE with 5, WM_SHOWWINDOW with reason 9 and WM_VSCROLL with request 12 each lose it,
// while WM_SETCURSOR and WM_NOTIFYFORMAT print Unknown plus the number. WM_SETCURSOR casts
// HTERROR, which is -2, to WORD, so it reads 65534. WM_ACTIVATE 0x00010001 has low word 1 for
// WA_ACTIVE and a nonzero high word for the minimised line. WM_GETTEXTLENGTH, WM_GETFONT and
// WM_PAINT show raw wParam and lParam as hex.
const LinesCase kParameterCases[] = {
    {WM_MOVE, 0, Point(12, 34), {L"xPos: 12", L"yPos: 34"}},
    {WM_SIZE, SIZE_MINIMIZED, Point(5, 6), {L"Style: SIZE_MINIMIZED", L"Width: 5", L"Height: 6"}},
    {WM_SIZE, 7, Point(640, 480), {L"Width: 640", L"Height: 480"}},
    {WM_ACTIVATE, 0x00010001, 0x1234,
     {L"Style: WA_ACTIVE", L"Window state: Minimised", L"Deactivated window: 0x00001234"}},
    {WM_ACTIVATE, WA_INACTIVE, 0x88, {L"Style: WA_INACTIVE", L"Activated window: 0x00000088"}},
    {WM_ACTIVATE, 5, 0x88, {L"Deactivated window: 0x00000088"}},
    {WM_SETFOCUS, 0xabc, 0, {L"HWND losing focus: 0x00000abc"}},
    {WM_KILLFOCUS, 0xdef, 0, {L"HWND receiving focus: 0x00000def"}},
    {WM_ENABLE, 1, 0, {L"Window: Enabled"}},
    {WM_ENABLE, 0, 0, {L"Window: Disabled"}},
    {WM_SETREDRAW, 1, 0, {L"Redraw: enabled"}},
    {WM_SETREDRAW, 0, 0, {L"Redraw: disabled"}},
    {WM_GETTEXT, 64, 0x5000, {L"Text buffer pointer: 0x00005000", L"Text buffer length: 64"}},
    {WM_GETTEXTLENGTH, 3, 4, {L"wParam: 0x00000003", L"lParam: 0x00000004"}},
    {WM_GETFONT, 0, 0, {L"wParam: 0x00000000", L"lParam: 0x00000000"}},
    {WM_QUERYENDSESSION, 0, static_cast<LPARAM>(0x80000000u), {L"Logging off"}},
    {WM_QUERYENDSESSION, 0, 0, {}},
    {WM_ERASEBKGND, 0x4321, 0, {L"HDC: 0x00004321"}},
    {WM_SHOWWINDOW, 1, 0, {L"Showing: true", L"Reason: ShowWindow called"}},
    {WM_SHOWWINDOW, 0, SW_PARENTCLOSING, {L"Showing: false", L"Reason: SW_PARENTCLOSING"}},
    {WM_SHOWWINDOW, 0, 9, {L"Showing: false"}},
    {WM_WININICHANGE, 0, 0, {L"Value: none"}},
    {WM_DEVMODECHANGE, 0, 0, {L"Device: none"}},
    {WM_ACTIVATEAPP, 1, 0x2a, {L"Activated: true", L"Thread ID: 0x0000002a"}},
    {WM_SETCURSOR, 0, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN),
     {L"Hit test code: Unknown 65534", L"Mouse message ID: 513"}},
    {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), {L"Hit test code: HTCLIENT", L"Mouse message ID: 512"}},
    {WM_MOUSEACTIVATE, 0xbeef, MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN),
     {L"Top level parent hwnd: 0000beef", L"Hittest code: HTCAPTION", L"Mouse message ID: 513"}},
    {WM_SETFONT, 0, 0, {L"No font given, using system font"}},
    {WM_SETFONT, 0x1234, 0, {L"Error, unable to get font information"}},
    {WM_NOTIFYFORMAT, 0x77, NF_QUERY, {L"Command: NF_QUERY", L"hwndFrom: 0x00000077"}},
    {WM_NOTIFYFORMAT, 0x77, NF_REQUERY, {L"Command: NF_REQUERY", L"hwndFrom: 0x00000077"}},
    {WM_NOTIFYFORMAT, 0x77, 9, {L"Command: Unknown 9", L"hwndFrom: 0x00000077"}},
    {WM_STYLECHANGING, 5, 0x10, {}},
    {WM_NCHITTEST, 0, Point(-1, 20), {L"Position: 65535, 20"}},
    {WM_NCPAINT, 1, 0, {L"Draw entire frame: true"}},
    {WM_NCPAINT, 0x5a5a, 0, {L"Update region handle: 0x00005a5a"}},
    {WM_NCACTIVATE, 1, 0, {L"Draw activated: true"}},
    {WM_NCACTIVATE, 0, 0, {L"Draw activated: false"}},
    {WM_GETDLGCODE, 0, 0x1000, {L"message: passed"}},
    {WM_GETDLGCODE, 0, 0, {L"message: null"}},
    {WM_KEYDOWN, 0x08, 0, {L"Virtual Key: VK_BACK"}},
    {WM_KEYUP, 0x5A, 0, {L"Virtual Key: Z"}},
    {WM_KEYDOWN, 0x07, 0, {L"Virtual Key: Unknown key (7)"}},
    {WM_TIMER, 42, 0x401000, {L"ID: 42", L"Callback: 0x00401000"}},
    {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0,
     {L"Request: SB_THUMBTRACK", L"Position: 77", L"Scrollbar Handle: None, window"}},
    {WM_VSCROLL, MAKEWPARAM(12, 3), 0x9a, {L"Position: 3", L"Scrollbar Handle: 0000009a"}},
    {WM_QUERYUISTATE, 0, 0, {L"No parameters"}},
    {WM_MOUSEMOVE, 0, Point(3, 4), {L"POINT: 3, 4"}},
    {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL | MK_SHIFT, Point(3, 4),
     {L"POINT: 3, 4", L"MK_CONTROL|MK_SHIFT|MK_LBUTTON"}},
    {WM_MOUSEMOVE, 0x80, Point(3, 4), {L"POINT: 3, 4", L""}},
    {WM_LBUTTONDOWN, 0, Point(-5, 10), {L"Mouse coordinates: -5, 10"}},
    {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_XBUTTON2, Point(1, 2),
     {L"Buttons pressed: MK_CONTROL | MK_LBUTTON | MK_XBUTTON2", L"Mouse coordinates: 1, 2"}},
    {WM_PARENTNOTIFY, WM_LBUTTONDOWN, Point(-5, 10), {L"Message: WM_LBUTTONDOWN", L"Mouse coordinates: 65531, 10"}},
    {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 7), 0x321,
     {L"Message: WM_CREATE", L"Child ID: 7", L"Child hwnd: 0x00000321"}},
    {WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 8), 0x321,
     {L"Message: WM_DESTROY", L"Child ID: 8", L"Child hwnd: 0x00000321"}},
    {WM_PARENTNOTIFY, MAKEWPARAM(WM_XBUTTONDOWN, XBUTTON1), Point(4, 5),
     {L"Message: WM_XBUTTONDOWN", L"Button: XBUTTON1", L"Mouse coordinates: 4, 5"}},
    {WM_PARENTNOTIFY, MAKEWPARAM(WM_XBUTTONDOWN, XBUTTON2), Point(4, 5),
     {L"Message: WM_XBUTTONDOWN", L"Button: XBUTTON2", L"Mouse coordinates: 4, 5"}},
    {WM_PARENTNOTIFY, WM_MOUSEMOVE, 0, {}},
    {WM_CAPTURECHANGED, 0, 0x456, {L"hwnd: 0x00000456"}},
    {WM_PRINTCLIENT, 0x99, PRF_CLIENT | PRF_CHILDREN | PRF_OWNED,
     {L"Device handle: 0x00000099", L"Drawing options: PRF_CHILDREN | PRF_CLIENT | PRF_OWNED"}},
    {WM_PRINTCLIENT, 0x99, 0, {L"Device handle: 0x00000099"}},
    {WM_PAINT, 1, 2, {L"wParam: 0x00000001", L"lParam: 0x00000002"}},
};

// Same shape for return values: result is the LRESULT, and wParam is kept because some return
// lines are chosen by it.
struct ReturnCase {
    UINT message;
    WPARAM wParam;
    LRESULT result;
    Lines lines;
};

// WM_NCACTIVATE gives its return line only when wParam is 0, and WM_GETDLGCODE gives none for 0.
// Constants sharing a value are all named, so 4 reads as DLGC_WANTALLKEYS | DLGC_WANTMESSAGE, both
// being 0x0004; a WM_QUERYUISTATE bit outside the named flags gives an empty line. WM_CREATE
// returning -1 is sign-extended, so its hex width follows sizeof(LRESULT): sixteen digits on
// 64-bit, eight on 32-bit.
const ReturnCase kReturnCases[] = {
    {WM_GETTEXTLENGTH, 0, 17, {L"Text length: 17"}},
    {WM_QUERYENDSESSION, 0, 1, {L"Can terminate: True"}},
    {WM_QUERYENDSESSION, 0, 0, {L"Can terminate: False"}},
    {WM_ERASEBKGND, 0, 1, {L"Processed: True"}},
    {WM_ACTIVATEAPP, 0, 0, {L"Processed: False"}},
    {WM_SETCURSOR, 0, 1, {L"Continue processing: True"}},
    {WM_MOUSEACTIVATE, 0, MA_ACTIVATE, {L"Activate code: MA_ACTIVATE"}},
    {WM_MOUSEACTIVATE, 0, MA_NOACTIVATEANDEAT, {L"Activate code: MA_NOACTIVATEANDEAT"}},
    {WM_MOUSEACTIVATE, 0, 9, {L"Activate code: Unknown 9"}},
    {WM_DRAWITEM, 0, 1, {L"Processed: True"}},
    {WM_GETFONT, 0, 0, {L"No font returned, using system font"}},
    {WM_GETFONT, 0, 0x4444, {L"Error, unable to get font information"}},
    {WM_WINDOWPOSCHANGING, 0, 0, {L"Continue processing: False"}},
    {WM_WINDOWPOSCHANGED, 0, 1, {L"Continue processing: True"}},
    {WM_NOTIFYFORMAT, 0, 0, {L"Result: Error"}},
    {WM_NOTIFYFORMAT, 0, NFR_ANSI, {L"Result: Ansi"}},
    {WM_NOTIFYFORMAT, 0, NFR_UNICODE, {L"Result: Unicode"}},
    {WM_NOTIFYFORMAT, 0, 5, {L"Result: Unknown 5"}},
    {WM_NCCALCSIZE, 0, 0, {L"Continue processing: False"}},
    {WM_NCHITTEST, 0, HTERROR, {L"Hit: HTERROR"}},
    {WM_NCHITTEST, 0, HTBOTTOMRIGHT, {L"Hit: HTBOTTOMRIGHT"}},
    {WM_NCHITTEST, 0, 22, {L"Hit: Unknown 22"}},
    {WM_NCPAINT, 0, 0, {L"Processed: False"}},
    {WM_NCACTIVATE, 0, 1, {L"Proceed with default: true"}},
    {WM_NCACTIVATE, 0, 0, {L"Proceed with default: false"}},
    {WM_NCACTIVATE, 1, 1, {}},
    {WM_GETDLGCODE, 0, 0, {}},
    {WM_GETDLGCODE, 0, 4, {L"Return: DLGC_WANTALLKEYS | DLGC_WANTMESSAGE"}},
    {WM_GETDLGCODE, 0, DLGC_BUTTON | DLGC_WANTTAB | DLGC_WANTARROWS,
     {L"Return: DLGC_BUTTON | DLGC_WANTARROWS | DLGC_WANTTAB"}},
    {WM_HSCROLL, 0, 0, {L"Processed: False"}},
    {WM_VSCROLL, 0, 1, {L"Processed: True"}},
    {WM_QUERYUISTATE, 0, 0, {L"Result: 0"}},
    {WM_QUERYUISTATE, 0, UISF_HIDEFOCUS | UISF_ACTIVE, {L"UISF_HIDEFOCUS | UISF_ACTIVE"}},
    {WM_QUERYUISTATE, 0, 0x10, {L""}},
    {WM_LBUTTONDOWN, 0, 0, {L"Continue processing: False"}},
    {WM_PARENTNOTIFY, 0, 1, {L"Continue processing: True"}},
    {WM_SIZING, 0, 1, {L"Continue processing: True"}},
    {WM_MOVING, 0, 0, {L"Continue processing: False"}},
    {WM_SIZE, 0, 0x1f, {L"Return: 0x0000001f"}},
    {WM_CREATE, 0, -1, {sizeof(LRESULT) == 8 ? L"Return: 0xffffffffffffffff" : L"Return: 0xffffffff"}},
};
}  // namespace

using GenericLines = LibraryDecoderTest;

// Every parameter case must decode as known and as the generic family, then match its lines
// exactly; the failure text carries both parameters so the failing row can be found.
TEST_F(GenericLines, ParametersGiveTheLinesOfTheirRow) {
    CMessageDecoder& decoder = Decoder();
    TestWindow window(L"GenericLinesWindow");
    for (const LinesCase& c : kParameterCases) {
        // A fresh DecodedMessage is built for each case, so no lines carry over from the row
        // before.
        Decoded decoded = DecodeIn(decoder, window, c.message, c.wParam, c.lParam);
        EXPECT_TRUE(decoded.known) << decoded.name;
        EXPECT_EQ(UINT(kFamilyGeneric), decoded.family) << decoded.name;
        EXPECT_EQ(c.lines, decoded.lines) << decoded.name << " wParam " << c.wParam << " lParam " << c.lParam;
    }
}

// Only the known flag and the lines are checked here; lParam is always 0, so every expectation
// comes from the result and wParam alone.
TEST_F(GenericLines, ReturnValuesGiveTheReturnLinesOfTheirRow) {
    CMessageDecoder& decoder = Decoder();
    TestWindow window(L"GenericLinesWindow");
    for (const ReturnCase& c : kReturnCases) {
        Decoded decoded = DecodeReturnIn(decoder, window, c.message, c.result, c.wParam, 0);
        EXPECT_TRUE(decoded.known) << decoded.name;
        EXPECT_EQ(c.lines, decoded.lines) << decoded.name << " result " << c.result;
    }
}

// Each message must carry the same group mask whether decoded as sent or as returned; every row
// listed has kGroupTableRow, and WM_KEYDOWN is a row with no other group.
TEST_F(GenericLines, GroupMasksMarkNonClientMouseDrawingAndSizingRows) {
    CMessageDecoder& decoder = Decoder();
    TestWindow window(L"GenericLinesWindow");
    struct GroupCase {
        UINT message;
        UINT groupMask;
    } cases[] = {
        {WM_NCLBUTTONDBLCLK, kGroupTableRow | kGroupNonClient | kGroupMouse},
        {WM_NCCALCSIZE, kGroupTableRow | kGroupNonClient | kGroupSizing},
        {WM_NCPAINT, kGroupTableRow | kGroupNonClient | kGroupDrawing},
        {WM_XBUTTONDBLCLK, kGroupTableRow | kGroupMouse},
        {WM_PAINTCLIPBOARD, kGroupTableRow | kGroupDrawing},
        {0x0369, kGroupTableRow | kGroupSizing},  // an application framework's child sizing
        {WM_KEYDOWN, kGroupTableRow},
    };
    for (const GroupCase& c : cases) {
        // The return decode uses result 0 and no parameters, so a mismatch between the two checks
        // can only come from the direction of decoding.
        EXPECT_EQ(c.groupMask, DecodeIn(decoder, window, c.message).groupMask) << c.message;
        EXPECT_EQ(c.groupMask, DecodeReturnIn(decoder, window, c.message, 0).groupMask) << c.message;
    }
}
