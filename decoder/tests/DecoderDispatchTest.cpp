/*
 * Tests how CMessageDecoder picks a table by window class and falls back to the generic table, and
 * how lines come from row handlers or as default lines. A small table with a repeated message
 * number, used through a MessageTypeDecoder subclass, checks that the later row wins and that
 * DecodeSpecial takes over from rows. The last tests cover the DecodedMessage line helpers and how
 * wild pointers are shown.
 */
#include <gtest/gtest.h>
#include "DecoderTestSupport.h"
#include "TestSupport.h"

using testsupport::TestWindow;

namespace {
// 0x0401 appears twice, and FindRow must give the later row.
const MessageEntry kTwiceTable[] = {
    {0x0401, kGroupTableRow, kFamilyTab, L"FIRST_ROW", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyTab, L"OTHER_BUCKET_MATE", nullptr, nullptr},
    {0x0401, kGroupTableRow | kGroupMouse, kFamilyTab, L"LATER_ROW", nullptr, nullptr},
};

// A family that writes its own lines for one message and leaves the rest to its rows.
class SpecialDecoder : public MessageTypeDecoder {
public:
    SpecialDecoder() : MessageTypeDecoder(kTwiceTable, CountRows(kTwiceTable), L"Special") {}
    bool DecodeSpecial(DecodedMessage& message) override {
        // Returning false leaves the message to its row, so only 0x0411 gets the special line.
        if (message.message != 0x0411) return false;
        message.AddLine(L"special line");
        return true;
    }
};
}  // namespace

TEST(DecoderDispatch, ClassTableNamesItsMessagesAndTheGenericDecoderTheRest) {
    CMessageDecoder decoder;
    TestWindow button(L"Button", L"press", WS_OVERLAPPEDWINDOW | BS_CHECKBOX);
    // wParam 1 is BST_CHECKED, which is shown as "State: Checked".
    Decoded check = DecodeIn(decoder, button, BM_SETCHECK, 1, 0);
    EXPECT_EQ(L"BM_SETCHECK", check.name);
    EXPECT_EQ(UINT(kFamilyButton), check.family);
    EXPECT_TRUE(check.known);
    EXPECT_EQ((Lines{L"State: Checked"}), check.lines);

    // The Button table has no WM_PAINT row, so the generic table names it, with the generic
    // family.
    Decoded paint = DecodeIn(decoder, button, WM_PAINT);
    EXPECT_EQ(L"WM_PAINT", paint.name);
    EXPECT_EQ(UINT(kFamilyGeneric), paint.family);
    EXPECT_EQ(UINT(kGroupTableRow | kGroupDrawing), paint.groupMask);
}

TEST(DecoderDispatch, ClassNamesMatchWithoutRegardToCase) {
    CMessageDecoder decoder;
    const MessageTypeDecoder* button = decoder.DecoderForClass(L"Button");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(button, decoder.DecoderForClass(L"BUTTON"));
    EXPECT_EQ(button, decoder.DecoderForClass(L"button"));
    EXPECT_EQ(nullptr, decoder.DecoderForClass(L"NoSuchClass"));
    EXPECT_EQ(L"Button", std::wstring(button->DisplayName()));
    EXPECT_EQ(8, button->RowCount());
}

TEST(DecoderDispatch, RowsWithoutHandlersGiveTheDefaultLines) {
    CMessageDecoder decoder;
    TestWindow window(L"DecoderPlainWindow");
    Decoded close = DecodeIn(decoder, window, WM_CLOSE, 0x12, 0x345678);
    EXPECT_EQ(L"WM_CLOSE", close.name);
    // Default lines pad each value to eight hex digits, and a return value gives a single
    // "Return:" line.
    EXPECT_EQ((Lines{L"wParam: 0x00000012", L"lParam: 0x00345678"}), close.lines);
    Decoded closed = DecodeReturnIn(decoder, window, WM_CLOSE, 7);
    EXPECT_EQ((Lines{L"Return: 0x00000007"}), closed.lines);
}

TEST(DecoderDispatch, GenericRowHandlerWritesTheLines) {
    CMessageDecoder decoder;
    TestWindow window(L"DecoderPlainWindow");
    struct Case {
        WPARAM style;
        Lines lines;
    } cases[] = {
        {SIZE_MAXIMIZED, {L"Style: SIZE_MAXIMIZED", L"Width: 640", L"Height: 480"}},
        {7, {L"Width: 640", L"Height: 480"}},
    };
    for (const Case& c : cases) {
        Decoded size = DecodeIn(decoder, window, WM_SIZE, c.style, MAKELPARAM(640, 480));
        EXPECT_EQ(L"WM_SIZE", size.name);
        EXPECT_EQ(UINT(kGroupTableRow | kGroupSizing), size.groupMask);
        EXPECT_EQ(c.lines, size.lines);
    }
}

TEST(DecoderDispatch, LaterRowOfOneNumberWinsAndSpecialDecodingReplacesTheRow) {
    SpecialDecoder special;
    ASSERT_NE(nullptr, special.FindRow(0x0401));
    EXPECT_EQ(L"LATER_ROW", std::wstring(special.FindRow(0x0401)->name));
    EXPECT_EQ(L"OTHER_BUCKET_MATE", std::wstring(special.FindRow(0x0411)->name));
    EXPECT_EQ(nullptr, special.FindRow(0x0421));

    // DecodeSpecial claims 0x0411, so its line is the only one.
    DecodedMessage own(0, 0, nullptr, 0x0411, false);
    ASSERT_TRUE(special.DecodeMessage(own));
    EXPECT_EQ((Lines{L"special line"}), Capture(own).lines);

    // 0x0421 is in no row, so DecodeMessage fails and leaves the message empty and unknown.
    DecodedMessage missing(0, 0, nullptr, 0x0421, false);
    EXPECT_FALSE(special.DecodeMessage(missing));
    EXPECT_EQ(0, missing.LineCount());
    EXPECT_FALSE(missing.known);
}

TEST(DecoderDispatch, GenericTableHasEveryRowOnce) {
    CMessageDecoder decoder;
    const MessageTypeDecoder& generic = decoder.Generic();
    EXPECT_EQ(L"Generic", std::wstring(generic.DisplayName()));
    ASSERT_EQ(239, generic.RowCount());
    for (int i = 0; i < generic.RowCount(); ++i) {
        const MessageEntry& row = generic.Row(i);
        // A repeated number would make FindRow return the later row, so this shows each number is
        // used once.
        EXPECT_EQ(&row, generic.FindRow(row.message)) << row.name;
        EXPECT_EQ(UINT(kFamilyGeneric), row.family) << row.name;
        EXPECT_TRUE(row.groupMask & kGroupTableRow) << row.name;
    }
}

TEST(DecodedMessageLines, LongFormattedLineIsKeptWhole) {
    DecodedMessage message(0, 0, nullptr, 0, false);
    std::wstring longText(3000, L'x');
    // All 3000 characters must survive formatting without being cut.
    message.AddFormattedLine(L"Text: %s", longText.c_str());
    message.AddResultLine(false);
    message.AddTrueFalseLine(L"Processed", true);
    EXPECT_EQ((Lines{L"Text: " + longText, L"Return: Failed", L"Processed: True"}), Capture(message).lines);
}

TEST(DecodedMessageLines, WildPointerIsShownAsUnreadable) {
    CMessageDecoder decoder;
    TestWindow window(L"DecoderPlainWindow");
    LPARAM wild = static_cast<LPARAM>(0x10);
    // 0x10 cannot be read, so the RECT and the text are each replaced by an unreadable line giving
    // the address.
    Decoded moving = DecodeIn(decoder, window, WM_MOVING, 0, wild);
    EXPECT_EQ((Lines{L"RECT: unreadable at 0x00000010"}), moving.lines);
    Decoded text = DecodeIn(decoder, window, WM_SETTEXT, 0, wild);
    EXPECT_EQ((Lines{L"Text: unreadable at 0x00000010"}), text.lines);
    RECT rect = {1, 2, 3, 4};
    EXPECT_EQ((Lines{L"RECT: 1, 2, 3, 4"}), DecodeIn(decoder, window, WM_MOVING, 0, LPARAM(&rect)).lines);
}
