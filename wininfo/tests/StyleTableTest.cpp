/*
 * Checks the window-style table that turns style bits into names. It covers the matching pass on
 * hand-built lists, the number parser, how a styles.xml file is read, and the formatted output for
 * real windows. Matching walks a list in order and names each entry whose conditions hold. It
 * removes the claimed bits from a remaining value, and the formatted text prints any leftover as
 * eight hex digits. The table is global, so each test that needs particular contents frees it and
 * then loads a folder; after a failed load, a further load keeps the failed state until the table
 * is freed.
 */
#include "LogCapture.h"
#include "StyleTable.h"
#include "TestSupport.h"
#include "WindowInfo.h"
#include <commctrl.h>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
// Builds an entry field by field; needs, exclude and mask default to zero, as in the plain entries
// of the cases below.
StyleEntry Entry(const wchar_t* name, DWORD value, DWORD needs = 0, DWORD exclude = 0, DWORD mask = 0) {
    StyleEntry entry;
    entry.name = name;
    entry.value = value;
    entry.needs = needs;
    entry.exclude = exclude;
    entry.mask = mask;
    return entry;
}

// Adds entries in the given order, which matters because matching follows list order and the first
// entry to claim a bit wins.
StyleList ListOf(std::initializer_list<StyleEntry> entries) {
    StyleList list;
    for (const StyleEntry& entry : entries) list.Add(entry);
    return list;
}

// Joins entry names with commas; an unnamed entry shows as an empty field between them.
std::wstring Names(const StyleList& list) {
    std::wstring names;
    for (const StyleEntry& entry : list) names += (names.empty() ? L"" : L",") + std::wstring(entry.name.c_str());
    return names;
}

// The table delivered beside the programs, loaded afresh.
void LoadDeliveredTable() {
    // Frees first because once a load has happened, even a failed one, another load does not
    // replace the table; without this a test would run on whatever an earlier test left.
    FreeStyleTable();
    LoadStyleTableFromFolder(ExeDirectory().c_str());
    ASSERT_FALSE(ListGenericStyles().IsEmpty());
}
}  // namespace

TEST(StyleTable, MatchingPassFollowsFileOrderMasksAndConditions) {
    struct Case { const char* what; StyleList list; DWORD style; const wchar_t* text; DWORD remaining; };
    // Each case gives the text MatchStyles should build and the bits it should leave. With M1
    // (value 1, mask 0xF) and style 0x11, the masked bits 0x1 equal the value, so M1 is named and
    // all four mask bits are removed, leaving 0x10; B1 then finds bit 1 already taken. Needs is
    // tested against the whole style (BIG takes 0x100, yet N still passes), while exclude blocks
    // an entry only when every exclude bit is set.
    const Case cases[] = {
        {"no zero entry, style 0", ListOf({Entry(L"A", 1)}), 0, L"", 0},
        {"zero entry always listed", ListOf({Entry(L"ZERO", 0), Entry(L"A", 1)}), 0, L"ZERO", 0},
        {"same bits: first wins", ListOf({Entry(L"FIRST", 3), Entry(L"SECOND", 3), Entry(L"ONE", 1)}), 3, L"FIRST", 0},
        {"mask takes all its bits", ListOf({Entry(L"M1", 1, 0, 0, 0xF), Entry(L"B1", 1)}), 0x11, L"M1", 0x10},
        {"mask needs exact value", ListOf({Entry(L"M1", 1, 0, 0, 0xF)}), 0x3, L"", 0x3},
        {"mask ignores needs", ListOf({Entry(L"M0", 0, 0x100, 0x1, 0xF)}), 0x1, L"", 0x1},
        {"needs on full style", ListOf({Entry(L"BIG", 0x100), Entry(L"N", 1, 0x100)}), 0x101, L"BIG | N", 0},
        {"needs missing", ListOf({Entry(L"N", 1, 0x100)}), 0x1, L"", 0x1},
        {"exclude when all set", ListOf({Entry(L"X", 1, 0, 0x300)}), 0x301, L"", 0x301},
        {"exclude when some set", ListOf({Entry(L"X", 1, 0, 0x300)}), 0x101, L"X", 0x100},
    };
    for (const Case& c : cases) {
        WString text;
        // Starts as the full style; MatchStyles clears each claimed bit from it, and what is left
        // is the second result checked.
        DWORD remaining = c.style;
        MatchStyles(c.list, c.style, remaining, text, L" | ");
        EXPECT_STREQ(c.text, text) << c.what;
        EXPECT_EQ(c.remaining, remaining) << c.what;
    }
}

TEST(StyleTable, NumbersReadHexWithPrefixDecimalWithLeadingZeroAndNothingElse) {
    struct Case { const wchar_t* text; DWORD value; };
    // Only a 0x or 0X prefix gives hex and only a leading zero gives decimal; anything else, a
    // leading space included, reads as 0. Reading stops at the first character that does not fit,
    // so "012x" gives 12, "0x1g2" gives 1, and a bare "0x" gives 0.
    const Case cases[] = {{L"1", 0},       {L"255", 0},          {L"01", 1},    {L"0255", 255}, {L"0x1", 1},
                          {L"0xff", 255},  {L"0XFF", 255},       {L"0x", 0},    {L"0", 0},      {L"", 0},
                          {L"0x1g2", 1},   {L"0xFFFFFFFF", ~0u}, {L"012x", 12}, {L"x12", 0},    {L" 0x1", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.value, ParseStyleNumber(c.text)) << Narrow(c.text);
}

TEST(StyleTable, ReadsTheFileLayout) {
    std::wstring folder = MakeTempFolder(L"styletable");
    CreateDirectoryW(JoinPath(folder, L"xml-files").c_str(), nullptr);
    // Entry tags are not looked at (s, t and u all count), attribute names ignore case (NAME), and
    // an entry with no name is still kept with an empty name.
    ASSERT_TRUE(WriteFileBytes(JoinPath(folder, L"xml-files\\styles.xml"),
        "<styles><windowstyles>"
        "<genericstyles><s NAME=\"A\" value=\"0x40000000\"/><t name=\"B\" value=\"02\" needs=\"01\"/>"
        "<u value=\"1\" needs=\"0x8\"/></genericstyles>"
        "<classes>"
        "<class name=\"Foo\"><styles><x name=\"OLD\" value=\"0x10\"/></styles></class>"
        "<class><styles><x name=\"NO_NAME\" value=\"0x10\"/></styles></class>"
        "<class name=\"FOO\"><other/><styles><x name=\"F1\" value=\"0x10\"/><x name=\"F2\" value=\"0x20\""
        " exclude=\"0x40000000\"/></styles><styles><x name=\"SECOND\" value=\"0x40\"/></styles></class>"
        "<class name=\"Bare\"/>"
        "</classes></windowstyles>"
        "<windowstylesex><genericstyles><e name=\"E\" value=\"0x100\"/></genericstyles></windowstylesex>"
        "</styles>"));
    FreeStyleTable();
    LoadStyleTableFromFolder(folder.c_str());
    // The trailing comma is the third, unnamed generic entry.
    EXPECT_EQ(L"A,B,", Names(ListGenericStyles()));
    EXPECT_EQ(0u, ListGenericStyles()[2].value);  // "1" has no leading zero
    EXPECT_EQ(1u, ListGenericStyles()[1].needs);
    EXPECT_EQ(L"E", Names(ListGenericExStyles()));
    // Later "FOO" replaced "Foo"; its first styles child counts; lookups ignore case.
    EXPECT_STREQ(L"A | F1 | 0x00000040", FormatClassStyleValue(L"foo", 0x40000050, L" | "));
    // F2 is listed because its exclude bit 0x40000000 is not set in 0x30.
    EXPECT_STREQ(L"F1 | F2", FormatClassStyleValue(L"fOO", 0x30, L" | "));
    // A class element with no styles child still formats, with every bit left over.
    EXPECT_STREQ(L"0x00000010", FormatClassStyleValue(L"Bare", 0x10, L" | "));
    // Extended styles use their own list: E claims 0x100 and 0x1 is left, joined with the caller's
    // separator.
    EXPECT_STREQ(L"E, 0x00000001", FormatExStyleValue(0x101, L", "));
    FreeStyleTable();
    DeleteFolderTree(folder);
}

TEST(StyleTable, MissingFileIsLoggedOnceAndLeavesOnlyLeftovers) {
    LogCapture log;
    std::wstring folder = MakeTempFolder(L"nostyles");
    FreeStyleTable();
    // The folder is new and empty, so styles.xml is missing.
    LoadStyleTableFromFolder(folder.c_str());
    // The table counts as loaded even after the failure, which is why the next load is skipped.
    EXPECT_TRUE(StyleTableLoaded());
    std::string expected = "Can't find style XML: " + Narrow(folder) + "\\xml-files\\styles.xml";
    EXPECT_TRUE(log.Contains(expected)) << expected << "\n" << log.Text();
    LoadStyleTableFromFolder(ExeDirectory().c_str());  // a failed load is not retried
    EXPECT_TRUE(ListGenericStyles().IsEmpty());
    // With no table every bit is a leftover, so the whole style comes out as hex.
    EXPECT_STREQ(L"0x50010000", FormatClassStyleValue(L"Button", 0x50010000, L" | "));
    // A zero style gives empty text, not 0x00000000.
    EXPECT_STREQ(L"", FormatClassStyleValue(L"Button", 0, L" | "));
    DeleteFolderTree(folder);
}

TEST(StyleTable, RealWindowsReadBackAsTheirStyleNames) {
    LoadDeliveredTable();
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    // List view and trackbar windows need their classes registered with InitCommonControlsEx
    // before they can be created.
    ASSERT_TRUE(InitCommonControlsEx(&init));
    TestWindow parent(L"StyleTableParent", L"parent", WS_OVERLAPPEDWINDOW);
    struct Case { const wchar_t* className; DWORD style; const wchar_t* expected; };
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // Generic names come first, then class names in table order whatever the bit order, so
    // TBS_AUTOTICKS precedes TBS_VERT. ES_LEFT is zero in the Win32 headers; it is named for the
    // first Edit but not beside ES_RIGHT. SBS_RIGHTALIGN shares its bit with SBS_BOTTOMALIGN and
    // SBS_TOPALIGN with SBS_LEFTALIGN, and the name shown follows SBS_VERT or SBS_HORZ.
    // LVS_OWNERDRAWFIXED is named with LVS_REPORT but not with LVS_SMALLICON.
    const Case cases[] = {
        {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, L"WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON"},
        {L"Button", child | WS_GROUP | BS_AUTORADIOBUTTON | BS_LEFTTEXT,
         L"WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_LEFTTEXT"},
        {L"Button", WS_CHILD | BS_GROUPBOX | BS_CENTER | BS_VCENTER, L"WS_CHILD | BS_GROUPBOX | BS_CENTER | BS_VCENTER"},
        {L"Edit", child | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY,
         L"WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY"},
        {L"edit", child | ES_MULTILINE | ES_RIGHT | ES_WANTRETURN,
         L"WS_CHILD | WS_VISIBLE | ES_RIGHT | ES_MULTILINE | ES_WANTRETURN"},
        {L"Static", WS_CHILD | SS_CENTER | SS_NOTIFY, L"WS_CHILD | SS_CENTER | SS_NOTIFY"},
        {L"ScrollBar", WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, L"WS_CHILD | SBS_VERT | SBS_RIGHTALIGN"},
        {L"ScrollBar", WS_CHILD | SBS_HORZ | SBS_TOPALIGN, L"WS_CHILD | SBS_HORZ | SBS_TOPALIGN"},
        {WC_LISTVIEWW, child | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
         L"WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS"},
        {WC_LISTVIEWW, WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, L"WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED"},
        {WC_LISTVIEWW, WS_CHILD | LVS_SMALLICON | LVS_OWNERDRAWFIXED, L"WS_CHILD | LVS_SMALLICON | 0x00000400"},
        {TRACKBAR_CLASSW, WS_CHILD | TBS_VERT | TBS_LEFT | TBS_AUTOTICKS,
         L"WS_CHILD | TBS_AUTOTICKS | TBS_VERT | TBS_LEFT"},
        {L"StyleTableCustom", WS_CHILD | 0x10, L"WS_CHILD | 0x00000010"},
    };
    for (const Case& c : cases) {
        TestWindow window(c.className, L"", c.style, parent);
        ASSERT_NE(nullptr, window.Get()) << Narrow(c.className);
        WindowInfo info(window);
        // The actual style is printed on failure because the system can add bits to those
        // requested.
        EXPECT_STREQ(c.expected, FormatWindowStyle(info, L" | "))
            << Narrow(c.className) << " style " << std::hex << GetWindowLongW(window, GWL_STYLE);
    }
}

TEST(StyleTable, TopLevelStylesAndExtendedStyles) {
    LoadDeliveredTable();
    struct Case { DWORD style; DWORD exStyle; const wchar_t* expected; const wchar_t* expectedEx; };
    // The expected text follows the windows as created: the system adds WS_CLIPSIBLINGS here and
    // adds or drops WS_EX_WINDOWEDGE. Combined names such as WS_OVERLAPPEDWINDOW and
    // WS_EX_PALETTEWINDOW appear when all their bits are present.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW, L"WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS",
         L"WS_EX_WINDOWEDGE | WS_EX_APPWINDOW"},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
         L"WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX",
         L"WS_EX_PALETTEWINDOW"},  // a caption brings the window edge
        {WS_POPUPWINDOW, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, L"WS_POPUPWINDOW | WS_CLIPSIBLINGS",
         L"WS_EX_CLIENTEDGE"},  // no caption or sizing frame: no window edge
    };
    for (const Case& c : cases) {
        TestWindow window(L"StyleTableTop", L"top", c.style, nullptr, c.exStyle);
        ASSERT_NE(nullptr, window.Get());
        WindowInfo info(window);
        EXPECT_STREQ(c.expected, FormatWindowStyle(info, L" | ")) << std::hex << GetWindowLongW(window, GWL_STYLE);
        EXPECT_STREQ(c.expectedEx, FormatWindowExStyle(info, L" | "))
            << std::hex << GetWindowLongW(window, GWL_EXSTYLE);
    }
    // The same bits name dialog navigation in a child and title-bar boxes in a top-level window.
    EXPECT_STREQ(L"WS_CHILD | WS_GROUP | WS_TABSTOP", FormatClassStyleValue(L"x", WS_CHILD | 0x30000, L" | "));
    EXPECT_STREQ(L"WS_MINIMIZEBOX | WS_MAXIMIZEBOX", FormatClassStyleValue(L"x", 0x30000, L" | "));
    EXPECT_STREQ(L"WS_BORDER", FormatClassStyleValue(L"x", WS_BORDER, L" | "));
    // WS_CAPTION is WS_BORDER together with WS_DLGFRAME; with both set only WS_CAPTION is named,
    // and WS_BORDER alone keeps its own name.
    EXPECT_STREQ(L"WS_CAPTION", FormatClassStyleValue(L"x", WS_BORDER | WS_DLGFRAME, L" | "));
}

TEST(StyleTable, ClassLookupIgnoresCaseAndListsKeepTheirPasses) {
    LoadDeliveredTable();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    WString expected = FormatClassStyleValue(L"Button", style, L" | ");
    EXPECT_STREQ(L"WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON", expected);
    for (const wchar_t* name : {L"BUTTON", L"button", L"bUtToN"})
        EXPECT_STREQ(expected, FormatClassStyleValue(name, style, L" | ")) << Narrow(name);
    // The class name must match whole: "Buttons" finds no class, so bit 1 stays a leftover.
    EXPECT_STREQ(L"WS_CHILD | 0x00000001", FormatClassStyleValue(L"Buttons", WS_CHILD | 1, L" | "));

    TestWindow parent(L"StyleTableParent", L"parent", WS_OVERLAPPEDWINDOW);
    TestWindow button(L"Button", L"ok", WS_CHILD | BS_CHECKBOX, parent);
    WindowInfo info(button);
    // ListMatchedStyles returns the matched entries themselves, generic ones first, instead of
    // text.
    EXPECT_EQ(L"WS_CHILD,BS_CHECKBOX", Names(ListMatchedStyles(info, WS_CHILD | BS_CHECKBOX)));
    EXPECT_FALSE(ListClassStyles(info).IsEmpty());
    // 0x308 is WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE and WS_EX_TOPMOST; the first two are claimed
    // together as WS_EX_OVERLAPPEDWINDOW.
    EXPECT_EQ(L"WS_EX_OVERLAPPEDWINDOW,WS_EX_TOPMOST", Names(ListMatchedExStyles(0x308)));

    // In the list form the class pass sees only the bits the generic pass left.
    TestWindow scrollBar(L"ScrollBar", L"", WS_CHILD | SBS_VERT, parent);
    WindowInfo bar(scrollBar);
    EXPECT_EQ(L"WS_CHILD,SBS_VERT,SBS_LEFTALIGN", Names(ListMatchedStyles(bar, WS_CHILD | SBS_VERT | SBS_LEFTALIGN)));
    StyleList classOnly = ListClassStyles(bar);
    // ListClassStyles gives the class's table entries, not matches: SBS_SIZEBOX heads the
    // scroll-bar list although its bit is not in this style.
    EXPECT_EQ(L"SBS_SIZEBOX", std::wstring(classOnly[0].name.c_str()));
}
