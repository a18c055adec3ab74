// The standard controls: real messages to real buttons, edits, list boxes,
// combo boxes, scroll bars and statics of this process, and what the hook
// library's decoder makes of them and of the values the controls return.
#include <gtest/gtest.h>
#include "ControlCases.h"

// The case tables are laid out by hand, one case to a line or two.
// clang-format off
using decoder_controls = ControlTest;

// Each ExpectSent row gives the message, wParam, lParam, expected name, lines for the incoming
// message and lines for its return. Rows run in order against one control, so each sees the state
// left by the rows above: the second BM_SETCHECK leaves the box indeterminate, and after
// BM_SETSTATE TRUE the state reads "Indeterminate + Pushed". Moving a row changes what later rows
// must expect.
TEST_F(decoder_controls, Button) {
    // BS_AUTO3STATE lets BM_SETCHECK accept BST_INDETERMINATE.
    HWND button = Control(L"Button", BS_AUTO3STATE, L"Check");
    ExpectSent(button, {
        {BM_SETCHECK, BST_CHECKED, 0, L"BM_SETCHECK", {L"State: Checked"}, {L"Return: 0x00000000"}},
        {BM_GETCHECK, 0, 0, L"BM_GETCHECK", DefaultLines(0, 0), {L"State: Checked"}},
        {BM_SETCHECK, BST_INDETERMINATE, 0, L"BM_SETCHECK", {L"State: Inderterminate"}, {L"Return: 0x00000000"}},
        {BM_SETSTATE, TRUE, 0, L"BM_SETSTATE", {L"State: Checked"}, {L"Return: 0x00000000"}},
        {BM_GETSTATE, 0, 0, L"BM_GETSTATE", DefaultLines(0, 0), {L"State: Indeterminate + Pushed"}},
        {BM_SETIMAGE, IMAGE_ICON, 0, L"BM_SETIMAGE", {L"Image type: Icon", L"Image handle: 00000000"},
         {L"Return: 0x00000000"}},
        {BM_CLICK, 0, 0, L"BM_CLICK", DefaultLines(0, 0), {L"Return: 0x00000000"}},
    });
    // ExpectReturns rows end with a result handed to the return decoder, so values this control
    // would not produce can be checked. BST_CHECKED | BST_FOCUS names both bits, and 7 matches no
    // state name.
    ExpectReturns(button, {
        {BM_GETCHECK, 0, 0, BST_UNCHECKED, {L"State: Uncheck"}},
        {BM_GETCHECK, 0, 0, 7, {L"State: Unknown 7"}},
        {BM_GETSTATE, 0, 0, BST_CHECKED | BST_FOCUS, {L"State: Checked + Focused"}},
        // A state of 3 has no name: with nothing else set, the default line.
        {BM_GETSTATE, 0, 0, 3, {L"Return: 0x00000003"}},
    });
    // ExpectDecoded rows check only the incoming lines. The image handle is printed in hex without
    // a 0x prefix.
    ExpectDecoded(button, {
        {BM_SETIMAGE, 9, 0x1234, {L"Image type: Unknown 9", L"Image handle: 00001234"}},
        {BM_SETSTATE, 5, 0, {L"State: Unknown 5"}},
    });
}

TEST_F(decoder_controls, ButtonStyleIsNamedByTheStyleTable) {
    HWND button = Control(L"Button");
    Decoded in = DecodeIn(Decoder(), button, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
    ASSERT_EQ(1u, in.lines.size());
    // Only the prefix and one flag name are checked, leaving the rest of the style text the table
    // writes free.
    EXPECT_EQ(0u, in.lines[0].find(L"Style: ")) << in.lines[0];
    EXPECT_NE(std::wstring::npos, in.lines[0].find(L"BS_AUTOCHECKBOX")) << in.lines[0];
}

TEST_F(decoder_controls, Edit) {
    HWND edit = Control(L"Edit", ES_MULTILINE | ES_AUTOVSCROLL, L"one\r\ntwo\r\nthree");
    // EM_GETSEL writes into start and end, and the return lines read them after the call: 2 and 4,
    // from the EM_SETSEL row above.
    DWORD start = 0, end = 0;
    RECT format = {4, 2, 200, 120};
    wchar_t replacement[] = L"XY";
    // EM_LINEINDEX 7 asks past the three lines, which the return decoding reports as too large
    // rather than as a number.
    ExpectSent(edit, {
        {EM_GETLINECOUNT, 0, 0, L"EM_GETLINECOUNT", DefaultLines(0, 0), {L"Line Count: 3"}},
        {EM_LINEINDEX, 1, 0, L"EM_LINEINDEX", {L"Line Number: 1"}, {L"Character Index: 5"}},
        {EM_LINEINDEX, 7, 0, L"EM_LINEINDEX", {L"Line Number: 7"}, {L"Character Index: line number too large"}},
        {EM_LINEFROMCHAR, 6, 0, L"EM_LINEFROMCHAR", {L"Character: 6"}, {L"Line: 1"}},
        {EM_SETSEL, 2, 4, L"EM_SETSEL", DefaultLines(2, 4), {L"Return: 0x00000001"}},
        {EM_GETSEL, WPARAM(&start), At(&end), L"EM_GETSEL", DefaultLines(WPARAM(&start), At(&end)),
         {L"Start position: 2", L"First no-selected: 4"}},
        {EM_SETMODIFY, TRUE, 0, L"EM_SETMODIFY", {L"Modified: Yes"}, {L"Return: 0x00000000"}},
        {EM_GETMODIFY, 0, 0, L"EM_GETMODIFY", DefaultLines(0, 0), {L"Modified: Yes"}},
        {EM_REPLACESEL, TRUE, At(replacement), L"EM_REPLACESEL", {L"Can be undone: true", L"Text: XY"},
         {L"Return: 0x00000001"}},
        {EM_SETRECTNP, 0, At(&format), L"EM_SETRECTNP", {L"Rectangle: 4, 2, 200, 120"}, {L"Return: 0x00000000"}},
    });
    RECT actual = {};
    // The formatting rectangle is fetched first, so the expected line uses whatever rectangle the
    // control reports.
    SendMessageW(edit, EM_GETRECT, 0, At(&actual));
    ExpectSent(edit, {
        {EM_GETRECT, 0, At(&actual), L"EM_GETRECT", DefaultLines(0, At(&actual)), {RectText(L"Rectangle", actual)}},
    });
    // An EM_SCROLL result packs TRUE in the high word and the line count in the low word, and 0
    // means failure. An EM_GETSEL result with no pointers given falls back to hex.
    ExpectReturns(edit, {
        {EM_SCROLL, SB_LINEDOWN, 0, 0, {L"Failed"}},
        {EM_SCROLL, SB_PAGEDOWN, 0, MAKELRESULT(2, TRUE), {L"Scrolled 2 lines"}},
        {EM_SETCUEBANNER, 0, 0, TRUE, {L"Return: Success"}},
        {EM_GETSEL, 0, 0, 0x20002, {L"Return: 0x00020002"}},
    });
    EDITBALLOONTIP tip = {sizeof tip, L"Title", L"Body", TTI_WARNING};
    // An icon of 9 has no TTI_ name and is shown in hex; an empty title still gets its line.
    EDITBALLOONTIP oddIcon = {sizeof oddIcon, L"", L"x", 9};
    // A wParam of -1 names the current line, and a null text or rectangle pointer prints NULL
    // instead of being read.
    ExpectDecoded(edit, {
        {EM_SCROLL, SB_LINEUP, 0, {L"scroll: SB_LINEUP "}},
        {EM_SCROLL, SB_PAGEUP, 0, {L"scroll: SB_PAGEUP  "}},
        {EM_SCROLL, 9, 0, {L"scroll: 00000009"}},
        {EM_REPLACESEL, FALSE, 0, {L"Can be undone: false", L"Text: NULL"}},
        {EM_SETRECT, 0, 0, {L"Rectangle: NULL"}},
        {EM_SETCUEBANNER, 0, At(L"Search"), {L"Text: Search"}},
        {EM_SHOWBALLOONTIP, 0, At(&tip), {L"pszTitle: Title", L"pszText: Body", L"ttiIcon: TTI_WARNING  "}},
        {EM_SHOWBALLOONTIP, 0, At(&oddIcon), {L"pszTitle: ", L"pszText: x", L"ttiIcon: 00000009"}},
        {EM_LINEINDEX, WPARAM(-1), 0, {L"Line Number: Current Line"}},
    });
}

TEST_F(decoder_controls, ListBox) {
    // Without LBS_SORT, items keep their insert positions: gamma goes in at 1, giving alpha,
    // gamma, beta. That is why "bet" is found at 2 and "gam" at 1.
    HWND list = Control(L"ListBox", LBS_NOTIFY);
    wchar_t buffer[64] = {};
    const wchar_t* alpha = L"alpha";
    // The LB_GETTEXT buffer line uses Hex minus its first two characters, the 0x prefix.
    // LB_ITEMFROMPOINT at y 25 lands on item 1 because items are 20 pixels high after
    // LB_SETITEMHEIGHT and the top index is 0 again.
    ExpectSent(list, {
        {LB_ADDSTRING, 0, At(alpha), L"LB_ADDSTRING", DefaultLines(0, At(alpha)), {L"Item index: 0"}},
        {LB_ADDSTRING, 0, At(L"beta"), L"LB_ADDSTRING", DefaultLines(0, At(L"beta")), {L"Item index: 1"}},
        {LB_INSERTSTRING, 1, At(L"gamma"), L"LB_INSERTSTRING", DefaultLines(1, At(L"gamma")), {L"Item index: 1"}},
        {LB_GETCOUNT, 0, 0, L"LB_GETCOUNT", DefaultLines(0, 0), {L"Items: 3"}},
        {LB_GETTEXT, 1, At(buffer), L"LB_GETTEXT", {L"Item Index: 1", L"Buffer: " + Hex(ULONG_PTR(buffer)).substr(2)},
         {L"Text: gamma", L"Returned length: 5"}},
        {LB_GETTEXTLEN, 0, 0, L"LB_GETTEXTLEN", {L"Item Index: 0"}, {L"Returned length: 5"}},
        {LB_GETTEXTLEN, 9, 0, L"LB_GETTEXTLEN", {L"Item Index: 9"}, {L"LB_ERR"}},
        {LB_FINDSTRING, WPARAM(-1), At(L"bet"), L"LB_FINDSTRING", {L"Start Index: -1", L"Search String: bet"},
         {L"Index: 2"}},
        {LB_FINDSTRINGEXACT, WPARAM(-1), At(L"zzz"), L"LB_FINDSTRINGEXACT",
         {L"Start Index: -1", L"Search String: zzz"}, {L"LB_ERR"}},
        {LB_SELECTSTRING, 0, At(L"gam"), L"LB_SELECTSTRING", {L"Start Index: 0", L"Search String: gam"},
         {L"Index: 1"}},
        {LB_GETCURSEL, 0, 0, L"LB_GETCURSEL", DefaultLines(0, 0), {L"Selected item: 1"}},
        {LB_SETCURSEL, WPARAM(-1), 0, L"LB_SETCURSEL", {L"Item: Selection cleared"}, {L"LB_ERR"}},
        {LB_GETCURSEL, 0, 0, L"LB_GETCURSEL", DefaultLines(0, 0), {L"Selected item: No selection"}},
        {LB_SETCURSEL, 9, 0, L"LB_SETCURSEL", {L"Item: 9"}, {L"LB_ERR"}},
        {LB_SETITEMHEIGHT, 0, 20, L"LB_SETITEMHEIGHT", {L"Item: 0", L"Height, pixels: 20"}, {L"Return: 0x00000000"}},
        {LB_GETITEMHEIGHT, 0, 0, L"LB_GETITEMHEIGHT", {L"Item index: 0"}, {L"Item index: 0", L"Height: 20"}},
        {LB_SETTOPINDEX, 1, 0, L"LB_SETTOPINDEX", {L"Top index: 1"}, {L"Return: 0x00000000"}},
        {LB_SETTOPINDEX, 0, 0, L"LB_SETTOPINDEX", {L"Top index: 0"}, {L"Return: 0x00000000"}},
        {LB_GETTOPINDEX, 0, 0, L"LB_GETTOPINDEX", DefaultLines(0, 0), {L"Top item index: 0"}},
        {LB_SETCARETINDEX, 1, 0, L"LB_SETCARETINDEX", {L"Caret index: 1", L"scrolled, fully visible"},
         {L"Return: 0x00000000"}},
        {LB_GETCARETINDEX, 0, 0, L"LB_GETCARETINDEX", DefaultLines(0, 0), {L"Index: 1"}},
        {LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25), L"LB_ITEMFROMPOINT", {L"Point: 5, 25"},
         {L"Nearest item index: 1"}},
        {LB_SETHORIZONTALEXTENT, 400, 0, L"LB_SETHORIZONTALEXTENT", {L"New width pixels: 400"},
         {L"Return: 0x00000000"}},
        {LB_GETHORIZONTALEXTENT, 0, 0, L"LB_GETHORIZONTALEXTENT", DefaultLines(0, 0), {L"Horizontal extent: 400"}},
        // Without LBS_USETABSTOPS the list box refuses tab stops.
        {LB_SETTABSTOPS, 0, 0, L"LB_SETTABSTOPS", DefaultLines(0, 0), {L"FALSE"}},
        {LB_DELETESTRING, 0, 0, L"LB_DELETESTRING", {L"Item: 0"}, {L"Items remaining: 2"}},
        {LB_DELETESTRING, 7, 0, L"LB_DELETESTRING", {L"Item: 7"}, {L"Items remaining: LB_ERR"}},
    });
    RECT item = {};
    // Both values are read from the control first, since the item rectangle and locale depend on
    // the system, and the rows then expect those exact values.
    SendMessageW(list, LB_GETITEMRECT, 1, At(&item));
    // The locale is split, with HIWORD as the country or region and LOWORD as the language ID.
    LRESULT locale = SendMessageW(list, LB_GETLOCALE, 0, 0);
    ExpectSent(list, {
        {LB_GETITEMRECT, 1, At(&item), L"LB_GETITEMRECT", {L"Item index: 1"},
         {L"Item index: 1", RectText(L"Rect", item)}},
        {LB_GETLOCALE, 0, 0, L"LB_GETLOCALE", DefaultLines(0, 0),
         {NumberLine(L"country/region", HIWORD(locale)), NumberLine(L"language ID", LOWORD(locale))}},
    });
    // The buffer holds more than the result says: the text stops at the result.
    wchar_t longer[] = L"gammaXYZ";
    // 0x00010409 splits into 1 and 0x409, printed as 1033. In 0x10003 the high word marks a point
    // outside the client area and the low word gives item 3. A zero LB_GETTEXT length prints no
    // text line.
    ExpectReturns(list, {
        {LB_ADDSTRING, 0, 0, LB_ERRSPACE, {L"LB_ERRSPACE"}},
        {LB_INSERTSTRING, 0, 0, LB_ERR, {L"LB_ERR"}},
        {LB_GETTEXT, 0, At(longer), 5, {L"Text: gamma", L"Returned length: 5"}},
        {LB_GETTEXT, 0, At(longer), 0, {L"Returned length: 0"}},
        {LB_GETSEL, 0, 0, LB_ERR, {L"Selected item: LB_ERR"}},
        {LB_GETITEMRECT, 3, 0, LB_ERR, {L"Item index: 3", L"LB_ERR"}},
        {LB_GETITEMHEIGHT, 3, 0, LB_ERR, {L"Item index: 3", L"Height: LB_ERR"}},
        {LB_ITEMFROMPOINT, 0, 0, 0x10003, {L"Point outside of client area", L"Nearest item index: 3"}},
        {LB_SETLOCALE, 0, 0, 0x00010409, {L"Previous country/region: 1", L"Previous language ID: 1033"}},
        {LB_SETCOUNT, 0, 0, LB_ERRSPACE, {L"LB_ERRSPACE"}},
        {LB_INITSTORAGE, 0, 0, 40, {L"Return: 0x00000028"}},
        {LB_GETSELITEMS, 0, 0, 2, {L"Items added: 2"}},
        {LB_ADDFILE, 0, 0, 4, {L"Index: 4"}},
        {LB_SETTABSTOPS, 0, 0, TRUE, {L"TRUE"}},
    });
    // A TRUE lParam on LB_SETCARETINDEX reads as partially visible, FALSE as fully visible.
    ExpectDecoded(list, {
        {LB_ADDFILE, 0, At(L"C:\\notes.txt"), {L"Filename: C:\\notes.txt"}},
        {LB_SETCOLUMNWIDTH, 80, 0, {L"Column width pixels: 80"}},
        {LB_SETCARETINDEX, 2, TRUE, {L"Caret index: 2", L"scrolled, partially visible"}},
        {LB_SETCOUNT, 12, 0, {L"Count: 12"}},
        {LB_GETITEMDATA, 4, 0, {L"Item index: 4"}},
    });
}

TEST_F(decoder_controls, MultipleSelectionListBox) {
    // LBS_EXTENDEDSEL makes this a multiple-selection list, which LB_SETSEL and the range messages
    // need.
    HWND list = Control(L"ListBox", LBS_EXTENDEDSEL);
    for (const wchar_t* text : {L"one", L"two", L"three"}) SendMessageW(list, LB_ADDSTRING, 0, At(text));
    int selected[8] = {};
    // lParam -1 selects all three items. Items 0 and 1 are then cleared, then item 2, and
    // LB_SELITEMRANGEEX 0 to 1 reselects 0 and 1. So item 1 reads 1, item 2 reads 0, and two
    // indexes are written into selected.
    ExpectSent(list, {
        {LB_SETSEL, TRUE, -1, L"LB_SETSEL", {L"Select: true", L"Item: All"}, {L"Return: 0x00000000"}},
        {LB_GETSELCOUNT, 0, 0, L"LB_GETSELCOUNT", DefaultLines(0, 0), {L"Items: 3"}},
        {LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 1), L"LB_SELITEMRANGE",
         {L"Action: selection cleared", L"First Item: 0", L"Last Item: 1"}, {L"Return: 0x00000000"}},
        {LB_SETSEL, FALSE, 2, L"LB_SETSEL", {L"Select: false", L"Item: 2"}, {L"Return: 0x00000000"}},
        {LB_SELITEMRANGEEX, 0, 1, L"LB_SELITEMRANGEEX", {L"First Item: 0", L"Last Item: 1"}, {L"Return: 0x00000000"}},
        {LB_GETSEL, 1, 0, L"LB_GETSEL", {L"Item index: 1"}, {L"Selected item: 1"}},
        {LB_GETSEL, 2, 0, L"LB_GETSEL", {L"Item index: 2"}, {L"Selected item: 0"}},
        {LB_GETSELITEMS, 8, At(selected), L"LB_GETSELITEMS", DefaultLines(8, At(selected)), {L"Items added: 2"}},
        {LB_SETANCHORINDEX, 2, 0, L"LB_SETANCHORINDEX", {L"Anchor index: 2"}, {L"Return: 0x00000000"}},
        {LB_GETANCHORINDEX, 0, 0, L"LB_GETANCHORINDEX", DefaultLines(0, 0), {L"Index: 2"}},
    });
}

// Without strings an owner-drawn list keeps a number per item: a "string"
// parameter is that number and is not read as a text.
TEST_F(decoder_controls, OwnerDrawnListsWithoutStringsShowTheItemData) {
    // LBS_OWNERDRAWFIXED without LBS_HASSTRINGS keeps no strings.
    HWND list = Control(L"ListBox", LBS_OWNERDRAWFIXED);
    HWND combo = Control(L"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    ULONG_PTR data = 0x1234;
    ExpectDecoded(list, {{LB_FINDSTRING, WPARAM(-1), 0x10, {L"Start Index: -1", L"Item data: 0x00000010"}}});
    // The buffer holds the item data, so with a result of sizeof data the decoder prints 0x1234 as
    // item data, not as text.
    ExpectReturns(list, {{LB_GETTEXT, 0, At(&data), sizeof data, {L"Item data: 0x00001234",
                                                                  NumberLine(L"Returned length", sizeof data)}}});
    ExpectDecoded(combo, {{CB_ADDSTRING, 0, 0x20, {L"Item data: 0x00000020"}}});
}

TEST_F(decoder_controls, ComboBox) {
    // Without CBS_SORT, inserting blue at 0 gives blue, red, green, so green is found at 2 and the
    // prefix "r" at 1. After item 0 is deleted, item 1 is green, which receives data 77.
    HWND combo = Control(L"ComboBox", CBS_DROPDOWN);
    wchar_t buffer[32] = {};
    ExpectSent(combo, {
        {CB_ADDSTRING, 0, At(L"red"), L"CB_ADDSTRING", {L"String: red"}, {L"Index: 0"}},
        {CB_ADDSTRING, 0, At(L"green"), L"CB_ADDSTRING", {L"String: green"}, {L"Index: 1"}},
        {CB_INSERTSTRING, 0, At(L"blue"), L"CB_INSERTSTRING", {L"Item: 0"}, {L"New item index: 0"}},
        {CB_GETCOUNT, 0, 0, L"CB_GETCOUNT", DefaultLines(0, 0), {L"Count: 3"}},
        {CB_FINDSTRINGEXACT, WPARAM(-1), At(L"green"), L"CB_FINDSTRINGEXACT", {L"Start: -1", L"String: green"},
         {L"Found index: 2"}},
        {CB_FINDSTRING, WPARAM(-1), At(L"r"), L"CB_FINDSTRING", {L"Start: -1", L"String: r"}, {L"Item: 1"}},
        {CB_FINDSTRING, WPARAM(-1), At(L"q"), L"CB_FINDSTRING", {L"Start: -1", L"String: q"}, {L"CB_ERR"}},
        {CB_SETCURSEL, 1, 0, L"CB_SETCURSEL", {L"Selected item: 1"}, {L"Item: 1"}},
        {CB_GETCURSEL, 0, 0, L"CB_GETCURSEL", DefaultLines(0, 0), {L"Selected item: 1"}},
        {CB_GETLBTEXTLEN, 2, 0, L"CB_GETLBTEXTLEN", {L"Item: 2"}, {L"Length: 5"}},
        {CB_GETLBTEXT, 2, At(buffer), L"CB_GETLBTEXT", {L"Item: 2"}, {L"Text: green", L"Length: 5"}},
        {CB_GETLBTEXT, 8, At(buffer), L"CB_GETLBTEXT", {L"Item: 8"}, {L"CB_ERR"}},
        {CB_DELETESTRING, 0, 0, L"CB_DELETESTRING", {L"Item: 0"}, {L"Remaining items: 2"}},
        {CB_LIMITTEXT, 10, 0, L"CB_LIMITTEXT", {L"Max. characters: 10"}, {L"Return: 0x00000000"}},
        {CB_SETEXTENDEDUI, TRUE, 0, L"CB_SETEXTENDEDUI", {L"Extended UI: Yes"}, {L"CB_OKAY"}},
        {CB_GETEXTENDEDUI, 0, 0, L"CB_GETEXTENDEDUI", DefaultLines(0, 0), {L"Extended UI: Yes"}},
        {CB_GETDROPPEDSTATE, 0, 0, L"CB_GETDROPPEDSTATE", DefaultLines(0, 0), {L"Listbox: Not visible"}},
        {CB_SHOWDROPDOWN, FALSE, 0, L"CB_SHOWDROPDOWN", {L"State: Hide"}, {L"Return: 0x00000001"}},
        {CB_SETITEMHEIGHT, 0, 70000, L"CB_SETITEMHEIGHT", {L"Index: 0", L"Height: 70000"}, {L"CB_ERR"}},
        {CB_SETHORIZONTALEXTENT, 500, 0, L"CB_SETHORIZONTALEXTENT", {L"Width: 500"}, {L"Return: 0x00000000"}},
        {CB_GETHORIZONTALEXTENT, 0, 0, L"CB_GETHORIZONTALEXTENT", DefaultLines(0, 0), {L"Width: 500"}},
        {CB_SETITEMDATA, 1, 77, L"CB_SETITEMDATA", {L"Item: 1"}, {L"Return: 0x00000001"}},
        {CB_GETITEMDATA, 1, 0, L"CB_GETITEMDATA", {L"Item: 1"}, {L"Data: 77"}},
    });
    // Heights and the edit selection depend on the font and the control, so they are read first
    // and the rows expect those values. A wParam of -1 asks for the edit field's height, printed
    // as "Edit height".
    LRESULT editHeight = SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    LRESULT itemHeight = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    LRESULT selection = SendMessageW(combo, CB_GETEDITSEL, 0, 0);
    // CB_GETITEMHEIGHT for item 0 repeats the item in its return lines.
    ExpectSent(combo, {
        {CB_GETITEMHEIGHT, WPARAM(-1), 0, L"CB_GETITEMHEIGHT", {L"Item: -1"}, {NumberLine(L"Edit height", editHeight)}},
        {CB_GETEDITSEL, 0, 0, L"CB_GETEDITSEL", DefaultLines(0, 0),
         {NumberLine(L"Start", LOWORD(selection)), NumberLine(L"End", HIWORD(selection))}},
        {CB_GETITEMHEIGHT, 0, 0, L"CB_GETITEMHEIGHT", {L"Item: 0"}, {L"Item 0", NumberLine(L"Height", itemHeight)}},
    });
    RECT dropped = {1, 2, 3, 4};
    // 5 is neither CB_OKAY nor CB_ERR, so it prints Unknown. CB_GETDROPPEDCONTROLRECT with TRUE
    // prints the rectangle at lParam, while 0 reads as CB_ERR. 0x00020407 splits into region 2 and
    // language 1031.
    ExpectReturns(combo, {
        {CB_SETEXTENDEDUI, 0, 0, 5, {L"Unknown"}},
        {CB_SETEXTENDEDUI, 0, 0, CB_ERR, {L"CB_ERR"}},
        {CB_INITSTORAGE, 0, 0, CB_ERRSPACE, {L"CB_ERRSPACE"}},
        {CB_INITSTORAGE, 0, 0, 12, {L"Items allocated: 12"}},
        {CB_INSERTSTRING, 0, 0, CB_ERRSPACE, {L"CB_ERRSPACE"}},
        {CB_GETDROPPEDCONTROLRECT, 0, 0, 0, {L"CB_ERR"}},
        {CB_GETDROPPEDCONTROLRECT, 0, At(&dropped), TRUE, {L"Rect: 1, 2, 3, 4"}},
        {CB_SETLOCALE, 0, 0, 0x00020407, {L"Previous region: 2", L"Previous language ID: 1031"}},
        {CB_GETLOCALE, 0, 0, 0x00020407, {L"Region: 2", L"Language ID: 1031"}},
        {CB_GETTOPINDEX, 0, 0, 3, {L"Top item: 3"}},
        {CB_SETDROPPEDWIDTH, 0, 0, 250, {L"Width: 250"}},
        {CB_DIR, 0, 0, 6, {L"Last item index: 6"}},
    });
    // CB_SETLOCALE carries the locale in wParam, so 0x0409 prints as 1033.
    ExpectDecoded(combo, {
        {CB_SETEDITSEL, 0, MAKELPARAM(1, 3), {L"Start: 1", L"End: 3"}},
        {CB_SHOWDROPDOWN, TRUE, 0, {L"State: Show"}},
        {CB_SETEXTENDEDUI, FALSE, 0, {L"Extended UI: No"}},
        {CB_SETLOCALE, 0x0409, 0, {L"Locale: 1033"}},
        {CB_INITSTORAGE, 10, 200, {L"Items: 10", L"Bytes: 200"}},
        {CB_DIR, 0, At(L"*.txt"), {L"Filename: *.txt"}},
        {CB_SETDROPPEDWIDTH, 250, 0, {L"Width: 250"}},
    });
}

TEST_F(decoder_controls, ScrollBar) {
    // A zero result from the set calls prints "Position not changed", and a nonzero one the
    // previous position: the first SBM_SETPOS returns the starting 0, the second returns 30.
    // Narrowing the range to 80 keeps position 40 inside it.
    HWND bar = Control(L"ScrollBar", SBS_HORZ);
    int minimum = -1, maximum = -1;
    SCROLLINFO set = {sizeof set, SIF_PAGE | SIF_POS, 0, 0, 10, 50, 0};
    // get is read twice: before the call its range and position are 0, and after it they hold 0 to
    // 80 and the 50 set by the row above. The mask lists SIF_POS before SIF_RANGE whatever order
    // the bits were written in.
    SCROLLINFO get = {sizeof get, SIF_RANGE | SIF_POS};
    ExpectSent(bar, {
        {SBM_SETRANGE, 0, 100, L"SBM_SETRANGE", {L"Minimum: 0", L"Maximum: 100"}, {L"Position not changed"}},
        {SBM_SETPOS, 30, TRUE, L"SBM_SETPOS", {L"New position: 30", L"Redraw: Yes"}, {L"Position not changed"}},
        {SBM_SETPOS, 40, FALSE, L"SBM_SETPOS", {L"New position: 40", L"Redraw: No"}, {L"Previous position: 30"}},
        {SBM_GETPOS, 0, 0, L"SBM_GETPOS", DefaultLines(0, 0), {L"Position: 40"}},
        {SBM_SETRANGEREDRAW, 0, 80, L"SBM_SETRANGEREDRAW", {L"Minimum: 0", L"Maximum: 80"},
         {L"Position not changed"}},
        {SBM_GETRANGE, WPARAM(&minimum), At(&maximum), L"SBM_GETRANGE", DefaultLines(WPARAM(&minimum), At(&maximum)),
         {L"Minimum: 0", L"Maximum: 80"}},
        {SBM_SETSCROLLINFO, TRUE, At(&set), L"SBM_SETSCROLLINFO",
         {L"Mask: SIF_PAGE | SIF_POS", L"Page: 10", L"Posistion: 50"},
         {L"Current position: 50"}},
        {SBM_GETSCROLLINFO, 0, At(&get), L"SBM_GETSCROLLINFO",
         {L"Mask: SIF_POS | SIF_RANGE", L"Posistion: 0", L"Range: 0 to 0"},
         {L"Mask: SIF_POS | SIF_RANGE", L"Posistion: 50", L"Range: 0 to 80", L"Return: Success"}},
    });
    // The initialiser order is cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos, giving range 1
    // to 9, page 3, position 4 and tracking 5. SIF_ALL is printed as its separate bits.
    SCROLLINFO all = {sizeof all, SIF_ALL | SIF_DISABLENOSCROLL, 1, 9, 3, 4, 5};
    ExpectReturns(bar, {
        {SBM_GETSCROLLINFO, 0, At(&all), FALSE, {L"Return: Failed"}},
        {SBM_ENABLE_ARROWS, 0, 0, TRUE, {L"Return: Success"}},
    });
    // ESB_ENABLE_BOTH is 0, so even a zero wParam has a name.
    ExpectDecoded(bar, {
        {SBM_SETSCROLLINFO, 0, At(&all),
         {L"Mask: SIF_DISABLENOSCROLL | SIF_PAGE | SIF_POS | SIF_RANGE | SIF_TRACKPOS", L"Page: 3", L"Posistion: 4",
          L"Tracking position: 5", L"Range: 1 to 9"}},
        {SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0, {L"Flag: ESB_ENABLE_BOTH "}},
        {SBM_ENABLE_ARROWS, ESB_DISABLE_LEFT, 0, {L"Flag: ESB_DISABLE_LEFT"}},
        {SBM_ENABLE_ARROWS, ESB_DISABLE_DOWN, 0, {L"Flag: ESB_DISABLE_DOWN"}},
        {SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0, {L"Flag: ESB_DISABLE_BOTH"}},
        // No name for 4: the row writes nothing, so the default lines follow.
        {SBM_ENABLE_ARROWS, 4, 0, DefaultLines(4, 0)},
    });
}

TEST_F(decoder_controls, StaticShowsNamesAndDefaultLines) {
    // The static holds no icon, so the get calls return 0 and all three rows show only the default
    // incoming lines.
    HWND label = Control(L"Static", SS_ICON);
    ExpectSent(label, {
        {STM_GETICON, 0, 0, L"STM_GETICON", DefaultLines(0, 0), {L"Return: 0x00000000"}},
        {STM_SETICON, 0, 0, L"STM_SETICON", DefaultLines(0, 0), {L"Return: 0x00000000"}},
        {STM_GETIMAGE, IMAGE_ICON, 0, L"STM_GETIMAGE", DefaultLines(IMAGE_ICON, 0), {L"Return: 0x00000000"}},
    });
}

// A control created through the 8-bit functions holds 8-bit texts, and the
// texts its messages carry are read as such.
TEST_F(decoder_controls, AnsiControlsHaveTheirTextsReadAsAnsi) {
    // Because they are created through CreateWindowExA, the controls are ANSI windows, which the
    // assertion confirms before the 8-bit texts are decoded.
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD, 0, 0, 100, 100, Parent(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, Parent(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_FALSE(IsWindowUnicode(list));
    char text[] = "abcdef";
    ExpectDecoded(list, {{LB_FINDSTRING, WPARAM(-1), At(text), {L"Start Index: -1", L"Search String: abcdef"}}});
    // The result cuts the text: 3 gives "abc" from "abcdef", and 2 gives "ab" for the combo box.
    ExpectReturns(list, {{LB_GETTEXT, 0, At(text), 3, {L"Text: abc", L"Returned length: 3"}}});
    ExpectDecoded(combo, {{CB_ADDSTRING, 0, At(text), {L"String: abcdef"}}});
    ExpectReturns(combo, {{CB_GETLBTEXT, 1, At(text), 2, {L"Text: ab", L"Length: 2"}}});
}

// Families that only name their messages, and a message a family's table
// lacks, which the generic decoder names.
TEST_F(decoder_controls, NameOnlyFamiliesShowTheDefaultLines) {
    HWND toolbar = Control(TOOLBARCLASSNAMEW);
    HWND slider = Control(TRACKBAR_CLASSW);
    HWND list = Control(L"ListBox");
    ExpectSent(toolbar, {{TB_BUTTONCOUNT, 0, 0, L"TB_BUTTONCOUNT", DefaultLines(0, 0), {L"Return: 0x00000000"}}});
    // TB_ADDBUTTONSA's lParam is not followed as an array here; the default lines show 0x1234 as a
    // plain value.
    ExpectDecoded(toolbar, {{TB_ADDBUTTONSA, 1, 0x1234, DefaultLines(1, 0x1234)}});
    ExpectSent(slider, {{TBM_SETPOS, TRUE, 40, L"TBM_SETPOS", DefaultLines(TRUE, 40), {L"Return: 0x00000000"}}});
    // The family comes out generic even though the window is a list box.
    Decoded paint = DecodeIn(Decoder(), list, WM_PAINT);
    EXPECT_EQ(L"WM_PAINT", paint.name);
    EXPECT_EQ(UINT(kFamilyGeneric), paint.family);
}
// clang-format on
