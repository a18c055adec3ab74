// WM_COPYDATA: the sender, the number it chose, the size, the first bytes as
// numbers and the data as text when it reads as text (UTF-8 or UTF-16).
#include <gtest/gtest.h>
#include <cwchar>
#include <string>
#include "GuardedPages.h"
#include "LibraryDecoder.h"
#include "TestSupport.h"

namespace {
std::wstring Hex(ULONG_PTR value) {
    wchar_t text[32];
    // The decoder's address layout, so 0x10 becomes "0x00000010".
    swprintf(text, 32, L"0x%08I64x", static_cast<unsigned long long>(value));
    return text;
}

LPARAM At(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }

class CopyDataLines : public LibraryDecoderTest {
protected:
    Lines Decode(const void* data, DWORD size, ULONG_PTR dwData = 7) {
        // The structure lives on the stack for this one call. The sender's handle goes in wParam,
        // and dwData defaults to 7, which the expected "dwData: 0x00000007" lines rely on.
        COPYDATASTRUCT copy = {dwData, size, const_cast<void*>(data)};
        return DecodeIn(Decoder(), window_, WM_COPYDATA, reinterpret_cast<WPARAM>(sender_.Get()), At(&copy)).lines;
    }
    std::wstring SenderLine() const {
        wchar_t line[64];
        // The low 32 bits of the handle, padded to eight digits, as the decoder writes it.
        swprintf(line, 64, L"Sending window: 0x%08x",
                 static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(sender_.Get())));
        return line;
    }
    testsupport::TestWindow window_{L"CopyDataTarget"};
    testsupport::TestWindow sender_{L"CopyDataSender"};
};
}  // namespace

TEST_F(CopyDataLines, Utf8TextWithMarkupShowsAsText) {
    // The UTF-8 bytes count 28: 16 for the markup and space, 6 for the two CJK characters, 4 for "
    // Caf" and 2 for the accented e, matching the Data line.
    const std::string text = testsupport::Narrow(L"<b>&amp;\"q\"</b> \x4e2d\x6587 Caf\x00e9");
    Lines lines = Decode(text.data(), static_cast<DWORD>(text.size()), 0xc0ffee);
    EXPECT_EQ((Lines{SenderLine(), L"dwData: 0x00c0ffee", L"cbData: " + std::to_wstring(text.size()),
                     L"Data: 3c 62 3e 26 61 6d 70 3b 22 71 22 3c 2f 62 3e 20 e4 b8 ad e6 96 87 20 43 61 66 c3 a9",
                     L"Data as text: <b>&amp;\"q\"</b> \x4e2d\x6587 Caf\x00e9"}),
              lines);
}

TEST_F(CopyDataLines, WideTextWithItsTerminatorShowsAsText) {
    const wchar_t text[] = L"wide \x00e9\x4e2d";
    // Seven characters plus the terminator make 16 bytes. The terminator shows in the Data line
    // but not in the text.
    Lines lines = Decode(text, sizeof text);
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(L"cbData: 16", lines[2]);
    EXPECT_EQ(L"Data: 77 00 69 00 64 00 65 00 20 00 e9 00 2d 4e 00 00", lines[3]);
    EXPECT_EQ(L"Data as text: wide \x00e9\x4e2d", lines[4]);
}

TEST_F(CopyDataLines, BinaryDataShowsOnlyItsBytes) {
    const BYTE bytes[] = {0x00, 0x01, 0xff, 0x10, 0x7f};
    // Bytes that do not read as text get no text line, so only four lines come back.
    EXPECT_EQ((Lines{SenderLine(), L"dwData: 0x00000007", L"cbData: 5", L"Data: 00 01 ff 10 7f"}),
              Decode(bytes, sizeof bytes));
}

TEST_F(CopyDataLines, LongDataShowsItsFirstBytesAndAllItsText) {
    const std::string text(40, 'x');
    Lines lines = Decode(text.data(), static_cast<DWORD>(text.size()));
    ASSERT_EQ(5u, lines.size());
    std::wstring bytes = L"Data:";
    // Only 32 of the 40 bytes are listed, followed by " ...", while the text line still carries
    // all 40.
    for (int i = 0; i < 32; ++i) bytes += L" 78";
    EXPECT_EQ(bytes + L" ...", lines[3]);
    EXPECT_EQ(L"Data as text: " + std::wstring(40, L'x'), lines[4]);
}

TEST_F(CopyDataLines, NoDataAndUnreadablePointers) {
    // With no data pointer and a size of 0, only the first three lines appear.
    EXPECT_EQ((Lines{SenderLine(), L"dwData: 0x00000007", L"cbData: 0"}), Decode(nullptr, 0));

    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    // One page past the guarded base, which the test treats as unreadable.
    const ULONG_PTR unreadable = reinterpret_cast<ULONG_PTR>(pages.Base()) + 4096;
    Lines data = Decode(reinterpret_cast<const void*>(unreadable), 8);
    EXPECT_EQ((Lines{SenderLine(), L"dwData: 0x00000007", L"cbData: 8", L"Data: unreadable at " + Hex(unreadable)}),
              data);
    // Here the structure itself is unreadable and wParam is 0, so one line stands in for all of
    // its fields.
    Lines structure = DecodeIn(Decoder(), window_, WM_COPYDATA, 0, static_cast<LPARAM>(unreadable)).lines;
    EXPECT_EQ((Lines{L"Sending window: 0x00000000", L"COPYDATASTRUCT: unreadable at " + Hex(unreadable)}), structure);
}
