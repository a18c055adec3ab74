/*
 * Checks the text form of 32-bit values and the style-row helpers. FormatValue writes "&H" and
 * capital hex digits with no leading zeros. ParseValue reads that form, or a signed or unsigned
 * decimal, and reports failure without touching its output. The rows of the two style tables are
 * ticked and toggled through their masks.
 */
#include "StyleRows.h"
#include "ValueText.h"
#include <gtest/gtest.h>

using namespace tessaly;

// Zero still gets one digit, "&H0", and 0xFFFFFFFF shows all eight.
TEST(ValueText, FormatsAsCapitalHexWithoutLeadingZeros) {
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {{0x16CF0000, "&H16CF0000"}, {0, "&H0"}, {0xABC, "&HABC"}, {0xFFFFFFFF, "&HFFFFFFFF"}};
    for (const auto& c : cases) EXPECT_EQ(c.text, FormatValue(c.value));
}

TEST(ValueText, ReadsHexAndDecimalNumbers) {
    const struct {
        const char* text;
        // Negative decimals wrap to their 32-bit two's complement: "-1" becomes 0xFFFFFFFF and
        // "-2147483648" becomes 0x80000000. The "&H" prefix takes either case, and blanks around
        // the number are allowed.
        uint32_t value;
    } cases[] = {
        {"&H16CF0000", 0x16CF0000}, {"&h1a", 0x1A},       {"&HFFFFFFFF", 0xFFFFFFFF}, {"  &H00C00000 ", 0x00C00000},
        {"12", 12},                 {"4294967295", 0xFFFFFFFF}, {"-1", 0xFFFFFFFF}, {"-2147483648", 0x80000000},
        {"+7", 7},                  {"0", 0},
    };
    for (const auto& c : cases) {
        // Starts from a pattern that no case expects, so a success that never writes the value
        // fails the check.
        uint32_t value = 0x5A5A5A5A;
        EXPECT_TRUE(ParseValue(c.text, value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ValueText, RejectsWhatIsNotANumberAndLeavesTheValue) {
    // Nine hex digits, 4294967296 and anything below -2147483648 are out of range. "0x" is not a
    // prefix the parser takes, and a sign after "&H" or blanks inside the number make it fail.
    const char* cases[] = {"", "   ", "abc", "12abc", "&H", "&HXYZ", "&H123456789", "4294967296",
                           "-2147483649", "0x10", "1 2", "-", "&H-1"};
    for (const char* text : cases) {
        uint32_t value = 0x5A5A5A5A;
        EXPECT_FALSE(ParseValue(text, value)) << text;
        EXPECT_EQ(0x5A5A5A5Au, value) << text;
    }
}

// Each case expects a row to be ticked when any bit of its mask is set in the value, and a toggle
// to flip every bit of that mask.
TEST(StyleRows, TickAndToggleByMask) {
    const struct {
        const StyleRowTable& table;
        size_t row;
        const char* name;
        uint32_t before, after;
        bool tickedBefore, tickedAfter;
    } cases[] = {
        // One of the two caption bits set: ticked, and a toggle inverts both, so it stays ticked.
        {kStandardStyleRows, 8, "WS_CAPTION", 0x00800000, 0x00400000, true, true},
        {kStandardStyleRows, 8, "WS_CAPTION", 0x00000000, 0x00C00000, false, true},
        {kStandardStyleRows, 0, "WS_POPUP", 0x80000000, 0x00000000, true, false},
        {kStandardStyleRows, 14, "WS_MAXIMIZEBOX", 0x00000000, 0x00010000, false, true},
        // The row for "no bits" is never ticked and a toggle changes nothing.
        {kExtendedStyleRows, 12, "WS_EX_LEFT", 0xFFFFFFFF, 0xFFFFFFFF, false, false},
        {kExtendedStyleRows, 15, "WS_EX_DLGMODALFRAME", 0x00000000, 0x00000001, false, true},
        {kExtendedStyleRows, 20, "WS_EX_ACCEPTFILES", 0x00000010, 0x00000000, true, false},
    };
    // Pinning the row counts keeps the indexes used in the cases pointing at the named rows.
    EXPECT_EQ(15u, kStandardStyleRows.count);
    EXPECT_EQ(21u, kExtendedStyleRows.count);
    for (const auto& c : cases) {
        const StyleRow& row = c.table.rows[c.row];
        EXPECT_STREQ(c.name, row.name);
        EXPECT_EQ(c.tickedBefore, IsRowTicked(c.before, row.mask)) << c.name;
        EXPECT_EQ(c.after, ToggleRow(c.before, row.mask)) << c.name;
        EXPECT_EQ(c.tickedAfter, IsRowTicked(c.after, row.mask)) << c.name;
    }
}
