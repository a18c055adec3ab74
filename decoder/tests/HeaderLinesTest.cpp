// The header decoder on a real header control.
#include <gtest/gtest.h>
#include "ListsTestSupport.h"

namespace {
class HeaderLines : public RecordedControlTest {
protected:
    // Each test gets a fresh header control with HDS_BUTTONS; a failed create stops the test in
    // SetUp.
    void SetUp() override { ASSERT_NE(nullptr, CreateControl(WC_HEADERW, HDS_BUTTONS)); }
};

// Formats a rectangle the way the decoder's rect lines read, so the expected line can be built
// from what the control wrote.
std::wstring RectLine(const wchar_t* label, const RECT& rect) {
    wchar_t text[80];
    swprintf(text, 80, L"%ls: %d, %d, %d, %d", label, int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    return text;
}
}  // namespace

TEST_F(HeaderLines, MessagesWithKnownParametersGiveTheirLines) {
    HDITEMW column = {HDI_TEXT | HDI_FORMAT | HDI_WIDTH, 50, const_cast<wchar_t*>(L"Col")};
    column.fmt = HDF_CENTER | HDF_STRING;
    HDITEMA widthOnly = {HDI_WIDTH, 70};
    HDITEMW sorted = {HDI_FORMAT};
    sorted.fmt = HDF_SORTUP | HDF_RIGHT;
    HDITEMW fetched = {HDI_FORMAT};
    // The cases run in order on one control: insert makes item 0, so the later set and get rows
    // succeed while deleting item 5 fails. HDI_HEIGHT and HDI_WIDTH share one bit, so a width mask
    // names both. The get row shows the format only in its out lines, read after the control
    // filled the structure with the sort mark set just before.
    const LinesCase cases[] = {
        {"insert", NAMED(HDM_INSERTITEMW), 0, At(&column),
         {L"Mask: HDI_FORMAT | HDI_HEIGHT | HDI_TEXT | HDI_WIDTH", L"Format: HDF_JUSTIFYMASK"},
         {L"Item index: 0", L"Return: Success"}},
        {"width only", NAMED(HDM_SETITEMA), 0, At(&widthOnly), {L"Item: 0", L"Mask: HDI_HEIGHT | HDI_WIDTH"},
         {L"Return: Success"}},
        {"sort mark", NAMED(HDM_SETITEMW), 0, At(&sorted),
         {L"Item: 0", L"Mask: HDI_FORMAT", L"Format: HDF_JUSTIFYMASK | HDF_SORTUP"}, {L"Return: Success"}},
        {"get item", NAMED(HDM_GETITEMW), 0, At(&fetched), {L"Item: 0"},
         {L"Mask: HDI_FORMAT", L"Format: HDF_JUSTIFYMASK | HDF_SORTUP", L"Return: Success"}},
        {"missing item", NAMED(HDM_DELETEITEM), 5, 0, {L"Item: 5"}, {L"Return: Failed"}},
        {"order", NAMED(HDM_ORDERTOINDEX), 0, 0, {L"iOrder: 0"}, {L"iIndex: 0"}},
        {"count", NAMED(HDM_GETITEMCOUNT), 0, 0, {}, {}},
        {"image list", NAMED(HDM_SETIMAGELIST), 0, 0, {L"Imagelist handle: 00000000"},
         {L"Return: Error or no previous imagelist set"}},
        {"margin", NAMED(HDM_SETBITMAPMARGIN), 4, 0, {L"iWidth: 4"}, {L"old iWidth: 7"}},
    };
    Send(HDM_SETBITMAPMARGIN, 7, 0);  // the margin the case above replaces
    for (const LinesCase& c : cases) ExpectRoundTrip(c, Send(c.message, c.wParam, c.lParam));
}

TEST_F(HeaderLines, RectanglesAndLayoutShowTheRecordsTheyPointTo) {
    HDITEMW column = {HDI_WIDTH, 60};
    // Item 0 must exist before its rectangle can be asked for.
    ASSERT_EQ(0, SendMessageW(control_, HDM_INSERTITEMW, 0, At(&column)));
    RECT rect = {};
    RoundTrip trip = Send(HDM_GETITEMRECT, 0, At(&rect));
    ASSERT_NE(0, trip.result);
    EXPECT_EQ((Lines{L"Item: 0"}), trip.in);
    EXPECT_EQ((Lines{L"Item: 0", RectLine(L"Rect", rect), L"Return: Success"}), trip.out);

    RECT area = {0, 0, 300, 200};
    WINDOWPOS position = {};
    HDLAYOUT layout = {&area, &position};
    trip = Send(HDM_LAYOUT, 0, At(&layout));
    ASSERT_LE(2u, trip.in.size());
    EXPECT_EQ(L"Rect: 0, 0, 300, 200", trip.in[0]);
    EXPECT_EQ((Lines{L"Return: Success"}), trip.out);

    RECT fresh = {0, 0, 300, 200};
    // Only the WINDOWPOS pointer is bad, so the rect line still comes before the unreadable one;
    // DecodeOnly decodes it without sending it to the control.
    HDLAYOUT broken = {&fresh, reinterpret_cast<WINDOWPOS*>(AddressOfNothing())};
    Lines lines = DecodeOnly(HDM_LAYOUT, 0, At(&broken));
    EXPECT_EQ((Lines{L"Rect: 0, 0, 300, 200", L"WINDOWPOS: unreadable at " + Hex8(L"0x", ULONG_PTR(broken.pwpos))}),
              lines);
    // An HDITEM pointer of 0x10 cannot be read, so the only line is the unreadable one.
    EXPECT_EQ((Lines{L"HDITEM: unreadable at 0x00000010"}), DecodeOnly(HDM_INSERTITEMW, 0, 0x10));
}
