// The tree view decoder on a real tree view.
#include <gtest/gtest.h>
#include "ListsTestSupport.h"

namespace {
class TreeViewLines : public RecordedControlTest {
protected:
    void SetUp() override { ASSERT_NE(nullptr, CreateControl(WC_TREEVIEWW, TVS_HASBUTTONS)); }

    HTREEITEM Insert(HTREEITEM parent, const wchar_t* text) {
        TVINSERTSTRUCTW insert = {parent, TVI_LAST};
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<wchar_t*>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageW(control_, TVM_INSERTITEMW, 0, At(&insert)));
    }
};

std::wstring Handle(const wchar_t* label, HTREEITEM item) { return Hex8(label, reinterpret_cast<ULONG_PTR>(item)); }
}  // namespace

TEST_F(TreeViewLines, MessagesWithKnownParametersGiveTheirLines) {
    TVINSERTSTRUCTW sorted = {TVI_ROOT, TVI_SORT};
    sorted.item.mask = TVIF_TEXT | TVIF_STATE;
    sorted.item.state = TVIS_EXPANDED | TVIS_BOLD;
    sorted.item.stateMask = TVIS_EXPANDED | TVIS_BOLD;
    sorted.item.pszText = const_cast<wchar_t*>(L"root");
    RoundTrip trip = Send(TVM_INSERTITEMW, 0, At(&sorted));
    HTREEITEM root = reinterpret_cast<HTREEITEM>(trip.result);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ((Lines{L"hParent: 0xffff0000", L"hInsertAfter: TVI_SORT", L"Item: 0x00000000",
                     L"Mask: TVIF_STATE | TVIF_TEXT", L"State: TVIS_BOLD | TVIS_EXPANDED",
                     L"State Mask: TVIS_BOLD | TVIS_EXPANDED", L"Text: root"}),
              trip.in);
    EXPECT_EQ((Lines{DefaultReturn(trip.result)}), trip.out);
    HTREEITEM child = Insert(root, L"child");
    ASSERT_NE(nullptr, child);

    TVITEMW named = {TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM, child};
    named.lParam = 0x55;
    named.pszText = const_cast<wchar_t*>(L"renamed");
    // The buffer of a get message is read on the way in too, and never past its length.
    wchar_t buffer[4] = L"abc";
    TVITEMW fetched = {TVIF_HANDLE | TVIF_TEXT, child};
    fetched.pszText = buffer;
    fetched.cchTextMax = 4;
    const LinesCase cases[] = {
        {"set item", NAMED(TVM_SETITEMW), 0, At(&named),
         {Handle(L"Item: 0x", child), L"Mask: TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT", L"lParam: 0x00000055",
          L"Text: renamed"},
         {Handle(L"Item: 0x", child), L"Mask: TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT", L"lParam: 0x00000055",
          L"Text: renamed"}},
        {"toggle", NAMED(TVM_EXPAND), TVE_TOGGLE, At(root), {L"Flag: TVE_TOGGLE ", Handle(L"hitem: 0x", root)},
         {L"Return: Success"}},
        {"root", NAMED(TVM_GETNEXTITEM), TVGN_ROOT, 0, {L"Flag: TVGN_ROOT", L"hitem: 0x00000000"}, {}},
        {"child", NAMED(TVM_GETNEXTITEM), TVGN_CHILD, At(root), {L"Flag: TVGN_CHILD", Handle(L"hitem: 0x", root)}, {}},
        {"select", NAMED(TVM_SELECTITEM), TVGN_CARET, At(child), {L"Flag: TVGN_CARET", Handle(L"hitem: 0x", child)},
         {L"Selected: True"}},
        {"count", NAMED(TVM_GETCOUNT), 0, 0, {}, {L"Count: 2"}},
        {"get item", NAMED(TVM_GETITEMW), 0, At(&fetched),
         {Handle(L"Item: 0x", child), L"Mask: TVIF_HANDLE | TVIF_TEXT", L"Text: abc"},
         {Handle(L"Item: 0x", child), L"Mask: TVIF_HANDLE | TVIF_TEXT", L"Text: ren"}},
        {"format", NAMED(TVM_SETUNICODEFORMAT), 1, 0, {L"Format: UNICODE"}, {L"Previous format: UNICODE"}},
        {"delete", NAMED(TVM_DELETEITEM), 0, At(child), {Handle(L"hitem: 0x", child)}, {L"Return: Success"}},
    };
    for (const LinesCase& c : cases) ExpectRoundTrip(c, Send(c.message, c.wParam, c.lParam));

    // The previous colour comes back, as red, green and blue.
    Send(TVM_SETBKCOLOR, 0, RGB(10, 20, 30));
    trip = Send(TVM_SETBKCOLOR, 0, RGB(40, 50, 60));
    EXPECT_EQ((Lines{L"Background color: 40,50,60"}), trip.in);
    EXPECT_EQ((Lines{L"Previous background color: 10,20,30"}), trip.out);

    Send(TVM_SETSCROLLTIME, 50, 0);  // below 100, which Wine keeps at most
    trip = Send(TVM_SETSCROLLTIME, 300, 0);
    EXPECT_EQ((Lines{L"New scroll time: 300"}), trip.in);
    EXPECT_EQ((Lines{L"Previous scroll time: 50"}), trip.out);
}

TEST_F(TreeViewLines, RecordsTheControlMustNotSeeAreDecodedAsTheyCome) {
    TVSORTCB sort = {reinterpret_cast<HTREEITEM>(0x40), nullptr, 0x99};
    EXPECT_EQ((Lines{L"Recursive: False", L"hitem: 0x00000040", L"comparefunc: 0x00000000", L"lparam: 0x00000099"}),
              DecodeOnly(TVM_SORTCHILDRENCB, 0, At(&sort)));
    EXPECT_EQ((Lines{L"Flag (unknown): 119", L"hitem: 0x00000040"}), DecodeOnly(TVM_EXPAND, 0x77, 0x40));
    EXPECT_EQ((Lines{L"Recursive: True", L"hitem: 0x00000040"}), DecodeOnly(TVM_SORTCHILDREN, 1, 0x40));
    EXPECT_EQ((Lines{L"Return: Success"}), DecodeReturnOnly(TVM_SORTCHILDREN, 1, 1, 0x40));

    // Numbers below 0x10000 are not texts; a pointer into freed memory is unreadable.
    ULONG_PTR nowhere = AddressOfNothing();
    TVITEMW item = {TVIF_TEXT};
    for (ULONG_PTR text : {ULONG_PTR(0), ULONG_PTR(0x10), nowhere}) {
        item.pszText = reinterpret_cast<wchar_t*>(text);
        std::wstring expected = text == nowhere ? L"Text: unreadable at " + Hex8(L"0x", nowhere) : L"Text: ";
        EXPECT_EQ((Lines{L"Item: 0x00000000", L"Mask: TVIF_TEXT", expected}), DecodeOnly(TVM_SETITEMW, 0, At(&item)));
    }
    TVINSERTSTRUCTW insert = {nullptr, reinterpret_cast<HTREEITEM>(0x1230)};
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    EXPECT_EQ((Lines{L"hParent: 0x00000000", L"hInsertAfter (unknown): 0x00001230", L"Item: 0x00000000",
                     L"Mask: TVIF_TEXT", L"Text: Callback"}),
              DecodeOnly(TVM_INSERTITEMW, 0, At(&insert)));
    EXPECT_EQ((Lines{L"TVITEM: unreadable at " + Hex8(L"0x", nowhere)}), DecodeOnly(TVM_GETITEMW, 0, nowhere));
}
