// The list view decoder on a real list view: each message with known
// parameters gives its prescribed lines, and its return value its own.
#include <gtest/gtest.h>
#include "GuardedPages.h"
#include "ListsTestSupport.h"

namespace {
// A report-mode list view with one column, Name, and three items, alpha, beta and gamma. Item
// index 0x7fff lies past the end, so each item is appended.
class ListViewLines : public RecordedControlTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, CreateControl(WC_LISTVIEWW, LVS_REPORT));
        LVCOLUMNW column = {LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<wchar_t*>(L"Name")};
        // The first column inserted gets index 0.
        ASSERT_EQ(0, SendMessageW(control_, LVM_INSERTCOLUMNW, 0, At(&column)));
        for (const wchar_t* text : {L"alpha", L"beta", L"gamma"}) {
            LVITEMW item = {LVIF_TEXT, 0x7fff};
            item.pszText = const_cast<wchar_t*>(text);
            ASSERT_NE(-1, SendMessageW(control_, LVM_INSERTITEMW, 0, At(&item)));
        }
    }
};

// Sets mask, iItem and pszText and zeroes the other fields.
LVITEMW WideItem(UINT mask, int index, const wchar_t* text) {
    LVITEMW item = {mask, index};
    item.pszText = const_cast<wchar_t*>(text);
    return item;
}
}  // namespace

TEST_F(ListViewLines, MessagesWithKnownParametersGiveTheirLines) {
    LVITEMW inserted = WideItem(LVIF_TEXT | LVIF_PARAM | LVIF_STATE | LVIF_IMAGE, 3, L"delta");
    inserted.state = LVIS_CUT;
    inserted.stateMask = LVIS_CUT | LVIS_FOCUSED;
    inserted.lParam = -7;
    inserted.iImage = 2;
    LVITEMA ansiItem = {LVIF_TEXT, 4};
    ansiItem.pszText = const_cast<char*>("epsilon");
    // LPSTR_TEXTCALLBACKW as text must be shown as CALLBACK, not as the text of the memory it
    // points to.
    LVITEMW callback = WideItem(LVIF_TEXT, 0, LPSTR_TEXTCALLBACKW);
    LVITEMW subitemText = WideItem(0, 0, L"first");
    subitemText.iSubItem = 0;
    LVITEMW state = {};
    state.state = LVIS_CUT;
    state.stateMask = LVIS_CUT | LVIS_DROPHILITED;
    LVCOLUMNW column = {LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_CENTER, 80, const_cast<wchar_t*>(L"Size")};
    LVFINDINFOW find = {LVFI_STRING | LVFI_WRAP, L"beta"};
    int order[] = {1, 0};
    POINT position = {12, 34};

    // The cases run in table order against one control, so earlier ones set what later ones
    // answer. The inserts of delta and epsilon make the count 5, item 2 holds LVIS_CUT when its
    // state is queried, column 1 is 80 wide when asked, and item 9 does not exist to be deleted.
    // RGB(1, 2, 3) is 0x030201, shown as 30201.
    const LinesCase cases[] = {
        {"insert with every field", NAMED(LVM_INSERTITEMW), 0, At(&inserted),
         {L"Item: 3", L"Subitem: 0", L"Mask: LVIF_IMAGE | LVIF_PARAM | LVIF_STATE | LVIF_TEXT",
          L"State Mask: LVIS_CUT | LVIS_FOCUSED", L"State: LVIS_CUT", L"lParam: -7", L"Image: 2",
          L"Text: delta"},
         {}},
        {"ANSI insert", NAMED(LVM_INSERTITEMA), 0, At(&ansiItem),
         {L"Item: 4", L"Subitem: 0", L"Mask: LVIF_TEXT", L"Text: epsilon"}, {}},
        {"callback text", NAMED(LVM_SETITEMW), 0, At(&callback),
         {L"Item: 0", L"Subitem: 0", L"Mask: LVIF_TEXT", L"Text: CALLBACK"}, {}},
        {"item text", NAMED(LVM_SETITEMTEXTW), 1, At(&subitemText), {L"Item: 1", L"Subitem: 0", L"Text: first"}, {}},
        {"item state", NAMED(LVM_SETITEMSTATE), 2, At(&state),
         {L"Item: 2", L"State Mask: LVIS_CUT | LVIS_DROPHILITED", L"State: LVIS_CUT"}, {}},
        {"state query", NAMED(LVM_GETITEMSTATE), 2, LVIS_CUT,
         {L"Item: 2", L"State Mask: LVIS_CUT", L"State: "},
         {L"Item: 2", L"State Mask: LVIS_CUT", L"State: LVIS_CUT"}},
        {"column", NAMED(LVM_INSERTCOLUMNW), 1, At(&column),
         {L"Column Index: 1", L"Mask: LVCF_FMT | LVCF_TEXT | LVCF_WIDTH", L"Format: LVCFMT_CENTER | LVCFMT_JUSTIFYMASK",
          L"Width: 80", L"Text: Size"},
         {L"Column Index: 1"}},
        {"column width", NAMED(LVM_GETCOLUMNWIDTH), 1, 0, {L"Column: 1"}, {L"Column: 1", L"Width: 80"}},
        {"auto size", NAMED(LVM_SETCOLUMNWIDTH), 0, 0xFFFF, {L"Column: 0", L"Width: LVSCW_AUTOSIZE"}, {}},
        {"auto size to header", NAMED(LVM_SETCOLUMNWIDTH), 0, 0xFFFE,
         {L"Column: 0", L"Width: LVSCW_AUTOSIZE_USEHEADER"}, {}},
        {"width", NAMED(LVM_SETCOLUMNWIDTH), 0, 120, {L"Column: 0", L"Width: 120"}, {}},
        {"no selection mark", NAMED(LVM_SETSELECTIONMARK), 0, -1, {L"Selection mark: none"},
         {L"Previous selection mark: none"}},
        {"selection mark", NAMED(LVM_SETSELECTIONMARK), 0, 1, {L"Selection mark: 1"},
         {L"Previous selection mark: none"}},
        {"search all", NAMED(LVM_GETNEXTITEM), WPARAM(-1), LVNI_ALL, {L"Start: -1", L"Search: all"}, {L"Next item: 0"}},
        {"search below", NAMED(LVM_GETNEXTITEM), 0, LVNI_BELOW | LVNI_SELECTED,
         {L"Start: 0", L"Direction: Below", L"Properties: LVNI_SELECTED"}, {L"Next item: failed"}},
        {"no extended style", NAMED(LVM_SETEXTENDEDLISTVIEWSTYLE), 0, 0, {L"dwExMask: none", L"dwExStyle: none"},
         {L"Previous styles: none"}},
        {"extended style", NAMED(LVM_SETEXTENDEDLISTVIEWSTYLE), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
         LVS_EX_FULLROWSELECT,
         {L"dwExMask: LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT", L"dwExStyle: LVS_EX_FULLROWSELECT"},
         {L"Previous styles: none"}},
        {"column order", NAMED(LVM_SETCOLUMNORDERARRAY), 2, At(order), {L"Count: 2", L"Order: 1,0"}, {}},
        {"find", NAMED(LVM_FINDITEMW), WPARAM(-1), At(&find), {},
         {L"Start: -1", L"Flags: LVFI_STRING | LVFI_WRAP", L"Text: beta"}},
        {"count", NAMED(LVM_GETITEMCOUNT), 0, 0, {}, {L"Count: 5"}},
        {"background", NAMED(LVM_SETBKCOLOR), 0, RGB(1, 2, 3), {L"Background colour: 30201, RGB( 1, 2, 3 ) "}, {}},
        {"no background", NAMED(LVM_SETBKCOLOR), 0, LPARAM(CLR_NONE), {L"Background colour: none"}, {}},
        {"text colour", NAMED(LVM_SETTEXTCOLOR), 0, RGB(255, 0, 16), {L"Text colour: 1000ff, RGB( 255, 0, 16 ) "}, {}},
        {"position", NAMED(LVM_SETITEMPOSITION32), 1, At(&position), {L"Item: 1", L"Position: 12, 34"}, {}},
        {"delete", NAMED(LVM_DELETEITEM), 9, 0, {L"iItem: 9"}, {L"Return: False"}},
        {"arrange", NAMED(LVM_ARRANGE), LVA_SNAPTOGRID, 0, {}, {L"Code: LVA_SNAPTOGRID"}},
        {"item spacing", NAMED(LVM_GETITEMSPACING), 1, 0, {}, {L"fSmall: true"}},
    };
    // Send clears the recorder before each message, so each case sees only its own records.
    for (const LinesCase& c : cases) ExpectRoundTrip(c, Send(c.message, c.wParam, c.lParam));
}

TEST_F(ListViewLines, ItemTextIsReadWithinTheLengthTheRecordGives) {
    // The control fills at most cchTextMax units, terminator included.
    wchar_t buffer[8];
    // Filling with # makes any unit the control did not write visible.
    wmemset(buffer, L'#', 8);
    LVITEMW item = WideItem(LVIF_TEXT, 0, buffer);
    // With room for three units, the control writes "al" from "alpha" plus a terminator. On the
    // way in the buffer holds no text yet, so no Text line is expected there.
    item.cchTextMax = 3;
    RoundTrip trip = Send(LVM_GETITEMW, 0, At(&item));
    EXPECT_EQ((Lines{L"Item: 0", L"Subitem: 0", L"Mask: LVIF_TEXT"}), trip.in);
    EXPECT_EQ((Lines{L"Item: 0", L"Subitem: 0", L"Mask: LVIF_TEXT", L"Text: al"}), trip.out);

    // A buffer without a terminator that ends where readable memory ends.
    GuardedPages pages;
    // tail holds the last four units before memory that cannot be read, and gets "wxyz" with no
    // terminator after it.
    wchar_t* tail = pages.TailOfFirstPage(4);
    wmemcpy(tail, L"wxyz", 4);
    for (int limit : {4, 2}) {
        LVITEMW filled = WideItem(LVIF_TEXT, 0, tail);
        filled.cchTextMax = limit;
        // Decoded as a return without sending, so the control leaves the buffer as it is. With
        // limits 4 and 2 the text line shows "wxyz" and "wx", read no further than cchTextMax.
        Lines out = DecodeReturnOnly(LVM_GETITEMW, TRUE, 0, At(&filled));
        ASSERT_EQ(4u, out.size());
        EXPECT_EQ(std::wstring(L"Text: ") + std::wstring(tail, limit), out[3]);
    }
}

TEST_F(ListViewLines, PointersThatLeadNowhereAreShownAsUnreadable) {
    ULONG_PTR nowhere = AddressOfNothing();
    LVITEMW item = WideItem(LVIF_TEXT, 1, reinterpret_cast<wchar_t*>(nowhere));
    // The unreadable address is shown as eight hex digits of its low 32 bits.
    EXPECT_EQ((Lines{L"Item: 1", L"Subitem: 0", L"Mask: LVIF_TEXT", L"Text: unreadable at " + Hex8(L"0x", nowhere)}),
              DecodeOnly(LVM_SETITEMW, 0, At(&item)));
    // When lParam itself leads nowhere, the whole record is one line.
    EXPECT_EQ((Lines{L"LVITEM: unreadable at " + Hex8(L"0x", nowhere)}), DecodeOnly(LVM_INSERTITEMW, 0, nowhere));
    EXPECT_EQ((Lines{L"Count: 2", L"Order: unreadable at " + Hex8(L"0x", nowhere)}),
              DecodeOnly(LVM_SETCOLUMNORDERARRAY, 2, nowhere));
    LVITEMW nullText = WideItem(LVIF_TEXT, 0, nullptr);
    // A null text pointer is printed as (null), not as unreadable.
    EXPECT_EQ(L"Text: (null)", DecodeOnly(LVM_SETITEMW, 0, At(&nullText)).back());
}

TEST_F(ListViewLines, ReturnedWindowsAreCheckedBeforeTheyAreNamedWindows) {
    // The header is a real window, so its handle is shown in hex with no 0x prefix.
    RoundTrip trip = Send(LVM_GETHEADER, 0, 0);
    ASSERT_TRUE(IsWindow(reinterpret_cast<HWND>(trip.result)));
    EXPECT_EQ((Lines{Hex8(L"hwndHeader: ", trip.result)}), trip.out);
    // 0x1234 fails the window check, so it is shown with (invalid hwnd).
    EXPECT_EQ((Lines{L"hwndToolTip: 00001234 (invalid hwnd)"}), DecodeReturnOnly(LVM_GETTOOLTIPS, 0x1234, 0, 0));
}

TEST_F(ListViewLines, ItemRectangleAndHitTestShowWhatTheControlAnswered) {
    // LVM_GETITEMRECT takes the portion to measure in left on the way in, and the control replaces
    // the rectangle with the item's bounds.
    RECT rect = {LVIR_LABEL, 0, 0, 0};
    RoundTrip trip = Send(LVM_GETITEMRECT, 1, At(&rect));
    ASSERT_NE(0, trip.result);
    EXPECT_EQ((Lines{L"Item: 1", L"Flag: LVIR_LABEL"}), trip.in);
    wchar_t rectLine[80];
    swprintf(rectLine, 80, L"Rect: %d, %d %d, %d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    EXPECT_EQ((Lines{L"Item: 1", rectLine}), trip.out);

    // A point two pixels inside item 1's label, with flags zero, which is why the Flags line on
    // the way in is empty.
    LVHITTESTINFO hit = {{rect.left + 2, rect.top + 2}};
    trip = Send(LVM_HITTEST, 0, At(&hit));
    wchar_t pointLine[40];
    swprintf(pointLine, 40, L"Point: %d, %d", int(hit.pt.x), int(hit.pt.y));
    EXPECT_EQ((Lines{pointLine, L"Flags: "}), trip.in);
    EXPECT_EQ((Lines{L"Item: 1", L"SubItem 0"}), trip.out);
    RECT nowhere = {99, 0, 0, 0};
    // 99 is no LVIR_ value, so it is shown as an unknown flag; this rectangle is only decoded,
    // never sent.
    EXPECT_EQ((Lines{L"Item: 0", L"Unknown Flag: 99"}), DecodeOnly(LVM_GETITEMRECT, 0, At(&nowhere)));
}
