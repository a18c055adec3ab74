/*
 * Checks the name-table helpers by handing each one a value. It then compares either the lines the
 * helper appends to a fresh DecodedMessage, read back through Capture, or the name it returns.
 * Cases cover named values, values with no entry (which come back as "Unknown" text with the
 * number) and real structures read from memory.
 */
#include <gtest/gtest.h>
#include "DecoderTestSupport.h"
#include "NameTables.h"

namespace {
Lines LinesOf(DecodedMessage& message) { return Capture(message).lines; }
}  // namespace

TEST(NameTables, VirtualKeyLines) {
    struct {
        UINT key;
        const wchar_t* line;
    } cases[] = {
        {0x08, L"Virtual Key: VK_BACK"},   {0x39, L"Virtual Key: 9"},      {0x30, L"Virtual Key: 0"},
        {0x5A, L"Virtual Key: Z"},         {0x41, L"Virtual Key: A"},      {0x15, L"Virtual Key: VK_HANGUL"},
        {0x19, L"Virtual Key: VK_KANJI"},  {0x92, L"Virtual Key: VK_OEM_FJ_JISHO"},
        {0xfe, L"Virtual Key: VK_OEM_CLEAR"}, {0x07, L"Virtual Key: Unknown key (7)"},
        {0x10015, L"Virtual Key: Unknown key (65557)"},
    };
    // 0x10015 shares its low byte with VK_HANGUL yet comes back unknown as 65557, so the whole
    // value is looked up, not only its low byte.
    for (const auto& c : cases) {
        DecodedMessage message(0, 0, nullptr, WM_KEYDOWN, false);
        VirtualKeyLine(message, c.key);
        EXPECT_EQ((Lines{c.line}), LinesOf(message)) << c.key;
    }
}

TEST(NameTables, HitTestNames) {
    struct {
        int code;
        const wchar_t* name;
    } cases[] = {{-2, L"HTERROR"}, {-1, L"HTTRANSPARENT"}, {0, L"HTNOWHERE"}, {1, L"HTCLIENT"},
                 {21, L"HTHELP"}, {22, L"Unknown 22"}, {-3, L"Unknown -3"}, {65534, L"Unknown 65534"}};
    // 22, -3 and 65534 lie outside the named span from -2 to 21 and are reported with their signed
    // decimal value.
    for (const auto& c : cases) EXPECT_EQ(std::wstring(c.name), HitTestName(c.code).c_str());
}

TEST(NameTables, WindowPosLines) {
    struct {
        HWND insertAfter;
        UINT flags;
        const wchar_t* insertLine;
        const wchar_t* flagsLine;
    } cases[] = {
        {HWND_TOP, 0, L"hwndInsertAfter: HWND_TOP", L""},
        {HWND_NOTOPMOST, SWP_NOSIZE | SWP_NOMOVE, L"hwndInsertAfter: HWND_NOTOPMOST", L"SWP_NOSIZE | SWP_NOMOVE"},
        {HWND_TOPMOST, 0x2000 | 0x4000 | SWP_NOZORDER, L"hwndInsertAfter: HWND_TOPMOST",
         L"SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_DEFERERASE"},
        {HWND_BOTTOM, SWP_HIDEWINDOW, L"hwndInsertAfter: HWND_BOTTOM", L"SWP_HIDEWINDOW"},
        {reinterpret_cast<HWND>(0x1234), 0, L"hwndInsertAfter: 0x00001234", L""},
    };
    // Flag names follow the table's order, not the order written: 0x2000 | 0x4000 | SWP_NOZORDER
    // prints ASYNCWINDOWPOS, NOZORDER, DEFERERASE. Flags of 0 still yield an empty last line.
    for (const auto& c : cases) {
        WINDOWPOS position = {reinterpret_cast<HWND>(0xabc), c.insertAfter, -5, 6, 70, 80, c.flags};
        DecodedMessage message(0, 0, nullptr, WM_WINDOWPOSCHANGED, false);
        WindowPosLinesAt(message, reinterpret_cast<ULONG_PTR>(&position));
        EXPECT_EQ((Lines{L"hwnd: 0x00000abc", c.insertLine, L"Position: -5, 6", L"Size: 70, 80", c.flagsLine}),
                  LinesOf(message));
    }
    DecodedMessage unreadable(0, 0, nullptr, WM_WINDOWPOSCHANGED, false);
    // Address 0 cannot be read, so one line naming the address replaces all the fields.
    WindowPosLinesAt(unreadable, 0);
    EXPECT_EQ((Lines{L"WINDOWPOS: unreadable at 0x00000000"}), LinesOf(unreadable));
}

TEST(NameTables, FontLines) {
    DecodedMessage notFont(0, 0, nullptr, WM_SETFONT, false);
    FontLines(notFont, reinterpret_cast<HFONT>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ((Lines{L"Error, unable to get font information"}), LinesOf(notFont));

    HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, L"Tahoma");
    DecodedMessage real(0, 0, nullptr, WM_SETFONT, false);
    FontLines(real, font);
    // The font is deleted before the lines are read, so FontLines must already hold its own copies
    // of everything it wrote.
    DeleteObject(font);
    Lines lines = LinesOf(real);
    // One line per LOGFONT field in declaration order, matching the -13, FW_BOLD and TRUE given to
    // CreateFontW.
    ASSERT_EQ(14u, lines.size());
    EXPECT_EQ(L"lfHeight: -13", lines[0]);
    EXPECT_EQ(L"lfWeight: 700", lines[4]);
    EXPECT_EQ(L"lfItalic: 1", lines[5]);
    EXPECT_EQ(L"lfFaceName: Tahoma", lines[13]);
}

TEST(NameTables, HotKeyLinesAndCalendarColours) {
    struct {
        UINT hotKey;
        const wchar_t* keyLine;
        const wchar_t* modifiersLine;
    } cases[] = {
        {0x0641, L"Virtual Key: A", L"Modifiers: HOTKEYF_ALT | HOTKEYF_CONTROL"},
        {0x0F70, L"Virtual Key: VK_F1", L"Modifiers: HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_EXT | HOTKEYF_SHIFT"},
        {0x3007, L"Virtual Key: Unknown key (7)", L"Modifiers: None (48)"},
    };
    for (const auto& c : cases) {
        DecodedMessage message(0, 0, nullptr, 0, false);
        // The low byte is the key and the next byte the modifiers: 0x3007 gives key 7 and modifier
        // bits 0x30, which have no name and print as "None (48)".
        HotKeyLines(message, c.hotKey);
        EXPECT_EQ((Lines{c.keyLine, c.modifiersLine}), LinesOf(message));
    }
    EXPECT_STREQ(L"MCSC_BACKGROUND", CalendarColorName(0));
    EXPECT_STREQ(L"MCSC_TRAILINGTEXT", CalendarColorName(5));
    EXPECT_STREQ(L"Unknown color type", CalendarColorName(6));
}
