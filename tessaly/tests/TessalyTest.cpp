// Tessaly.exe as a user runs it: a separate process, driven by synthesized
// pointer input and through its own controls, editing a window of a third process.
#include "ControlIds.h"
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "StyleRows.h"
#include "SyntheticInput.h"
#include "TestSupport.h"
#include "ValueText.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

using namespace testsupport;
using namespace tessaly;

namespace {

// A screen point the drop tests expect to lie over bare desktop, away from the helper's target,
// which is placed at 40,40 with size 300x200.
constexpr POINT kEmptyDesktop = {1200, 1000};

// Matches the handle format of ShowTarget: the low 32 bits in decimal.
std::wstring Decimal(HWND window) {
    return std::to_wstring(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window) & 0xFFFFFFFFu));
}

// Replaces every non-ASCII character and leaves ASCII such as a label's "WS" in place.
std::wstring WithChineseReplaced(std::wstring text, wchar_t with) {
    for (wchar_t& c : text)
        if (c > 0x7F) c = with;
    return text;
}

std::wstring Shown(uint32_t value) { return Widen(FormatValue(value)); }

// The real style, read directly from the target, to compare with what Tessaly shows and writes.
uint32_t StyleOf(HWND window, int index) { return uint32_t(GetWindowLongW(window, index)); }

// Pumps this thread's messages until done holds or 3000 ms have passed.
bool Eventually(const std::function<bool()>& done) { return PumpUntil(done, 3000); }

class TessalyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts Tessaly from the test's own folder and waits up to 10 s for its window, then
        // starts the helper that owns the targets and waits for its first line as the sign that it
        // is ready.
        ASSERT_TRUE(program_.Start(JoinPath(ExeDirectory(), L"Tessaly.exe")));
        window_ = FindProcessWindow(program_.ProcessId(), L"Tessaly", 10000);
        ASSERT_NE(nullptr, window_);
        ASSERT_TRUE(helper_.Start(JoinPath(ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
    }
    void TearDown() override {
        // The button is released first, so a test that failed during a drag does not leave the
        // left button held down.
        ReleaseLeftButton();
        EXPECT_TRUE(program_.Running()) << "Tessaly ended by itself with code " << program_.ExitCode();
        PostMessageW(window_, WM_CLOSE, 0, 0);
        // Closes Tessaly the way a user would, and kills it only if it has not ended within 5 s.
        if (!program_.Wait(5000)) program_.Kill();
        helper_.Ask("quit");
        helper_.Wait(5000);
    }

    HWND Item(int id) const { return GetDlgItem(window_, id); }
    std::wstring Field(int id) const { return TextOf(Item(id)); }
    // A row's tick is read from its item data, where 1 means ticked.
    bool Ticked(int list, int row) const { return SendMessageW(Item(list), LB_GETITEMDATA, WPARAM(row), 0) == 1; }
    // BeginPick clears the picture and EndPick puts it back, so a non-null icon means no pick is
    // running.
    bool PickerInPlace() const { return SendMessageW(Item(kImage1), STM_GETICON, 0, 0) != 0; }

    // A window of the helper process, apart from Tessaly's, with the given styles when they are not 0.
    HWND NewTarget(const std::string& title, uint32_t style = 0, uint32_t exStyle = 0) {
        // The helper answers with the new window's handle in hex; the window is then placed at
        // 40,40 with size 300x200, so every test picks it at the same spot.
        HWND target = WindowFromHex(helper_.Ask("create TessalyTarget " + title));
        EXPECT_TRUE(IsWindow(target));
        helper_.Ask("move " + HexOf(target) + " 40 40 300 200");
        // The styles are set from this process, the same way Tessaly sets them.
        if (style) SetWindowLongW(target, GWL_STYLE, LONG(style));
        if (exStyle) SetWindowLongW(target, GWL_EXSTYLE, LONG(exStyle));
        return target;
    }

    // Presses on the picker, drags to the drop point and releases there. With
    // a window to expect, waits until it is shown as picked before releasing.
    void DragPickerTo(POINT drop, HWND expected = nullptr) {
        ASSERT_TRUE(MovePointerTo(CentreOf(Item(kImage1))));
        PressLeftButton();
        // The picture leaving its control shows that BeginPick has run.
        ASSERT_TRUE(PumpUntil([&] { return !PickerInPlace(); }, 3000)) << "the pick did not start";
        ASSERT_TRUE(MovePointerTo({drop.x - 5, drop.y - 5}));
        ASSERT_TRUE(MovePointerTo(drop));
        if (expected)
            EXPECT_TRUE(PumpUntil([&] { return Field(kText1) == Decimal(expected); }, 3000));
        else
            PumpFor(300);  // several ticks of the pick timer
        ReleaseLeftButton();
        ASSERT_TRUE(PumpUntil([&] { return PickerInPlace(); }, 3000)) << "the pick did not end";
    }

    void Pick(HWND target) { DragPickerTo(CentreOf(target), target); }

    void ClickRowBox(int list, int row) {
        HWND box = Item(list);
        // Scrolling the row to the top makes it visible, but near the end of the list the top
        // index can stay lower, so the offset is taken from the actual top: if 8 rows fit, row 12
        // of 15 leaves the top at 7, and the row sits 5 rows down.
        SendMessageW(box, LB_SETTOPINDEX, WPARAM(row), 0);
        int top = int(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
        int height = int(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
        // The click lands half a row height in from the list's left edge, centred on the row's
        // height.
        POINT point = {height / 2, (row - top) * height + height / 2};
        ClientToScreen(box, &point);
        ASSERT_TRUE(ClickAt(point));
        // Input is handled after sent messages: wait until the click has selected the row.
        ASSERT_TRUE(Eventually([&] { return SendMessageW(box, LB_GETCURSEL, 0, 0) == row; })) << "row " << row;
        // The pause gives Tessaly time to act on the click before the test looks at the target.
        PumpFor(200);
    }

    void Press(int button) { SendMessageW(Item(button), BM_CLICK, 0, 0); }

    HelperProcess program_;
    HelperProcess helper_;
    HWND window_ = nullptr;
};

TEST_F(TessalyTest, DragPicksAWindowOfAnotherProcessAndShowsItsValues) {
    const struct {
        std::string title;
        std::wstring shown;
    } targets[] = {
        {"Target of a pick", L"Target of a pick"},
        {std::string(300, 'x'), std::wstring(254, L'x')},  // a longer title is cut to 254 characters
    };
    for (const auto& t : targets) {
        HWND target = NewTarget(t.title);
        Pick(target);
        EXPECT_EQ(Decimal(target), Field(kText1));
        EXPECT_EQ(t.shown, Field(kText2));
        uint32_t style = StyleOf(target, GWL_STYLE), exStyle = StyleOf(target, GWL_EXSTYLE);
        EXPECT_EQ(Shown(style), Field(kText3));
        EXPECT_EQ(Shown(exStyle), Field(kText4));
        // Every row's tick must agree with IsRowTicked on the real style, so the order of the rows
        // and their masks are checked together.
        for (size_t row = 0; row < kStandardStyleRows.count; ++row)
            EXPECT_EQ(IsRowTicked(style, kStandardStyleRows.rows[row].mask), Ticked(kList1, int(row)))
                << kStandardStyleRows.rows[row].name;
        for (size_t row = 0; row < kExtendedStyleRows.count; ++row)
            EXPECT_EQ(IsRowTicked(exStyle, kExtendedStyleRows.rows[row].mask), Ticked(kList2, int(row)))
                << kExtendedStyleRows.rows[row].name;
        // Each pass destroys its target, so the next pick cannot land on it.
        helper_.Ask("destroy " + HexOf(target));
    }
}

TEST_F(TessalyTest, TickingARowChangesTheStyleOfTheRealWindow) {
    constexpr uint32_t kPopup = WS_POPUP | WS_VISIBLE;
    const struct {
        const char* what;
        uint32_t style, exStyle;
        int list, row;
        uint32_t flipped;  // the bits of the real style (List1) or extended style (List2) that change
        bool tickedAfter;
    } cases[] = {
        {"caption on a bare popup brings WS_BORDER", kPopup, 0, kList1, 8, WS_CAPTION, true},
        {"caption with only WS_BORDER inverts both bits", kPopup | WS_BORDER, 0, kList1, 8, WS_CAPTION, true},
        {"row 15 toggles bit 1", kPopup, 0, kList2, 15, WS_EX_DLGMODALFRAME, true},
        {"WS_EX_LEFT writes nothing", kPopup, WS_EX_TOOLWINDOW, kList2, 12, 0, false},
        {"a ticked row clears its bit", kPopup, WS_EX_TOOLWINDOW, kList2, 3, WS_EX_TOOLWINDOW, false},
    };
    for (const auto& c : cases) {
        HWND target = NewTarget("Styled target", c.style, c.exStyle);
        Pick(target);
        int index = c.list == kList1 ? GWL_STYLE : GWL_EXSTYLE;
        // The expected value is the style read after the pick, XOR the case's flipped bits; for
        // WS_EX_LEFT, flipped is 0, so the style must stay as it was and the row stays unticked.
        uint32_t before = StyleOf(target, index), expected = before ^ c.flipped;
        ClickRowBox(c.list, c.row);
        // The system adds WS_EX_WINDOWEDGE to some frames by itself.
        auto real = [&] { return StyleOf(target, index) & ~uint32_t(WS_EX_WINDOWEDGE); };
        EXPECT_TRUE(Eventually([&] { return real() == (expected & ~uint32_t(WS_EX_WINDOWEDGE)); }))
            << c.what << ": " << std::hex << real() << " instead of " << expected;
        // The field shows the kept copy after the toggle, which equals expected when the pick read
        // the same style as this test.
        EXPECT_EQ(Shown(expected), Field(c.list == kList1 ? kText3 : kText4)) << c.what;
        EXPECT_EQ(c.tickedAfter, Ticked(c.list, c.row)) << c.what;
        helper_.Ask("destroy " + HexOf(target));
    }
}

TEST_F(TessalyTest, SetButtonsApplyTheTypedTitleAndValues) {
    HWND target = NewTarget("Before");
    Pick(target);
    // picked is the style that the pick read and Tessaly keeps as its copy.
    uint32_t picked = StyleOf(target, GWL_STYLE);

    // A title with non-ASCII characters must pass through Tessaly's field and WM_SETTEXT
    // unchanged.
    ASSERT_TRUE(SetTextOf(Item(kText2), L"新的标题 new title"));
    Press(kCommand3);
    wchar_t title[64] = L"";
    GetWindowTextW(target, title, 64);
    EXPECT_STREQ(L"新的标题 new title", title);

    const uint32_t bordered = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER;
    ASSERT_TRUE(SetTextOf(Item(kText3), Shown(bordered)));
    Press(kCommand1);
    // A typed hex value is written exactly as typed.
    EXPECT_EQ(bordered, StyleOf(target, GWL_STYLE));

    ASSERT_TRUE(SetTextOf(Item(kText4), L" 513 "));  // WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME
    Press(kCommand2);
    // Only the two typed bits are checked, since the system can add others such as
    // WS_EX_WINDOWEDGE.
    EXPECT_EQ(0x201u, StyleOf(target, GWL_EXSTYLE) & 0x201u);

    // The set buttons leave the picked copy alone: a row toggle starts from it.
    ClickRowBox(kList1, 9);
    EXPECT_TRUE(Eventually([&] { return StyleOf(target, GWL_STYLE) == (picked ^ WS_VSCROLL); }));
}

TEST_F(TessalyTest, AValueThatIsNotANumberChangesNothing) {
    HWND target = NewTarget("Kept styles");
    Pick(target);
    uint32_t style = StyleOf(target, GWL_STYLE), exStyle = StyleOf(target, GWL_EXSTYLE);
    // Each text fails ParseValue: letters, empty, non-hex digits after &H, trailing letters, nine
    // hex digits, one above 0xFFFFFFFF, and a 0x prefix.
    const wchar_t* texts[] = {L"abc", L"", L"&HXYZ", L"12abc", L"&H123456789", L"4294967296", L"0x10"};
    for (const wchar_t* text : texts) {
        ASSERT_TRUE(SetTextOf(Item(kText3), text));
        ASSERT_TRUE(SetTextOf(Item(kText4), text));
        Press(kCommand1);
        Press(kCommand2);
        EXPECT_EQ(style, StyleOf(target, GWL_STYLE)) << text;
        EXPECT_EQ(exStyle, StyleOf(target, GWL_EXSTYLE)) << text;
        EXPECT_EQ(text, Field(kText3)) << "the typed text stays for correction";
    }
    // A bad value only beeps and selects the text, so Tessaly keeps answering messages.
    EXPECT_TRUE(Answers(window_));
}

TEST_F(TessalyTest, ATargetDestroyedAfterThePickIsLeftAlone) {
    HWND target = NewTarget("Short-lived");
    Pick(target);
    std::wstring handle = Field(kText1), style = Field(kText3);
    helper_.Ask("destroy " + HexOf(target));
    ASSERT_FALSE(IsWindow(target));

    // This click and the three button presses meet the IsWindow checks and change neither the
    // fields nor anything else.
    ClickRowBox(kList1, 8);
    ASSERT_TRUE(SetTextOf(Item(kText4), L"&H10"));
    for (int button : {kCommand1, kCommand2, kCommand3}) Press(button);
    EXPECT_TRUE(Answers(window_));
    EXPECT_EQ(handle, Field(kText1));
    EXPECT_EQ(style, Field(kText3));
}

TEST_F(TessalyTest, ATargetDestroyedDuringTheDragEndsThePickCleanly) {
    HWND target = NewTarget("Gone mid-drag");
    ASSERT_TRUE(MovePointerTo(CentreOf(Item(kImage1))));
    PressLeftButton();
    ASSERT_TRUE(MovePointerTo(CentreOf(target)));
    // The target is shown as picked before it is destroyed; the ticks after that see whatever now
    // lies under the pointer.
    ASSERT_TRUE(PumpUntil([&] { return Field(kText1) == Decimal(target); }, 3000));
    helper_.Ask("destroy " + HexOf(target));
    PumpFor(200);
    ReleaseLeftButton();
    // EndPick must still finish: its outline inversion and repaint return early when GetWindowRect
    // fails on the destroyed window.
    EXPECT_TRUE(PumpUntil([&] { return PickerInPlace(); }, 3000));
    EXPECT_TRUE(Answers(window_));
    // A toggle aimed at the destroyed target is dropped by the IsWindow check.
    ClickRowBox(kList1, 3);
    EXPECT_TRUE(Answers(window_));
}

TEST_F(TessalyTest, AHungTargetIsLeftAloneWithoutStallingTessaly) {
    HWND target = NewTarget("Hung");
    Pick(target);
    uint32_t style = StyleOf(target, GWL_STYLE);
    // The helper's window stops answering for 5 s; its next line, "ok", arrives when it wakes.
    ASSERT_TRUE(helper_.WriteLine("hang 5000"));  // its window stops answering
    PumpFor(100);
    DWORD start = GetTickCount();
    ClickRowBox(kList1, 9);
    ASSERT_TRUE(SetTextOf(Item(kText3), L"&H0"));
    Press(kCommand1);
    // The toggle and the set button must give up through the WM_NULL timeout, well inside the 5 s
    // hang.
    EXPECT_LT(GetTickCount() - start, 3000u) << "Tessaly waited for the hung window";
    std::string awake;
    ASSERT_TRUE(helper_.ReadLine(awake, 10000));
    EXPECT_EQ("ok", awake);
    EXPECT_EQ("pong", helper_.Ask("ping"));
    // Neither write reached the target.
    EXPECT_EQ(style, StyleOf(target, GWL_STYLE));
}

TEST_F(TessalyTest, ReleasingOverTheDesktopOrTessalyKeepsThePreviousTarget) {
    HWND target = NewTarget("Stays picked");
    Pick(target);
    std::wstring handle = Field(kText1), title = Field(kText2), style = Field(kText3);
    const struct {
        const char* where;
        POINT drop;
    } drops[] = {
        {"the empty desktop", kEmptyDesktop},
        {"Tessaly's style field", CentreOf(Item(kText3))},
        {"Tessaly's style list", CentreOf(Item(kList1))},
    };
    // Each drop ends over a window that IsPickable rejects, so the fields keep the earlier target.
    for (const auto& d : drops) {
        DragPickerTo(d.drop);
        EXPECT_EQ(handle, Field(kText1)) << d.where;
        EXPECT_EQ(title, Field(kText2)) << d.where;
        EXPECT_EQ(style, Field(kText3)) << d.where;
    }
    // The previous target is still the one the lists edit.
    uint32_t before = StyleOf(target, GWL_STYLE);
    ClickRowBox(kList1, 9);
    EXPECT_TRUE(Eventually([&] { return StyleOf(target, GWL_STYLE) == (before ^ WS_VSCROLL); }));
}

TEST_F(TessalyTest, OpensTopmostAndCentredWithItsControlsInTwipPlaces) {
    EXPECT_TRUE(GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(0, GetWindowLongW(window_, GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    wchar_t title[32] = L"";
    GetWindowTextW(window_, title, 32);
    EXPECT_STREQ(L"Tessaly", title);

    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The expected pixels use the same twip-to-pixel rule as ScreenScale, applied to the screen's
    // DPI.
    auto x = [&](int twips) { return MulDiv(twips, dpiX, 1440); };
    auto y = [&](int twips) { return MulDiv(twips, dpiY, 1440); };
    RECT client, frame;
    GetClientRect(window_, &client);
    GetWindowRect(window_, &frame);
    // At 96 DPI these are 431 by 336 pixels.
    EXPECT_EQ(x(6465), client.right);
    EXPECT_EQ(y(5040), client.bottom);
    // The centring is checked with the same integer halving that Create uses.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2, frame.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2, frame.top);

    const struct {
        int id;
        const wchar_t* className;
        int left, top, width, height;
    } places[] = {
        {kText1, L"Edit", 1200, 240, 4095, 270},       {kCommand3, L"Button", 5400, 600, 855, 255},
        {kImage1, L"Static", 5400, 0, 525, 525},       {kFrame2, L"Button", 3240, 1680, 3015, 3255},
        {kList1, L"ListBox", 360, 1920, 2655, 2670},   {kList2, L"ListBox", 3360, 1920, 2775, 2670},
    };
    // Each control's rectangle is compared in Tessaly's client coordinates, the frame that the
    // twip table uses.
    for (const auto& p : places) {
        HWND control = Item(p.id);
        wchar_t className[32] = L"";
        GetClassNameW(control, className, 32);
        EXPECT_STREQ(p.className, className) << p.id;
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(x(p.left), r.left) << p.id;
        EXPECT_EQ(y(p.top), r.top) << p.id;
        EXPECT_EQ(x(p.width), r.right - r.left) << p.id;
        EXPECT_EQ(y(p.height), r.bottom - r.top) << p.id;
    }
    EXPECT_TRUE(GetWindowLongW(Item(kText1), GWL_STYLE) & ES_READONLY);
    // 15 and 21 are the sizes of the two row tables.
    EXPECT_EQ(15, SendMessageW(Item(kList1), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(21, SendMessageW(Item(kList2), LB_GETCOUNT, 0, 0));
}

TEST_F(TessalyTest, ShowsItsChineseTextsAsCharacters) {
    HDC screen = GetDC(nullptr);
    int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    auto font = [&](const wchar_t* face) {
        // The same 9-point font rule that MakeFont uses, built here with wide face names for the
        // reference drawings.
        return CreateFontW(-MulDiv(9, dpiY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    };
    HFONT song = font(L"宋体"), tahoma = font(L"Tahoma");
    const struct {
        int id;
        const wchar_t* text;
        HFONT font;
    } labels[] = {
        {kLabel1, L"窗口句柄", song},
        {kLabel2, L"标题文本", song},
        {kLabel3, L"WS取值", tahoma},
        {kLabel4, L"EWS取值", tahoma},
    };
    for (const auto& l : labels) {
        HWND label = Item(l.id);
        EXPECT_EQ(l.text, TextOf(label));
        RECT size;
        GetClientRect(label, &size);
        PixelImage expected =
            RenderText(l.text, l.font, size.right, size.bottom, DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
        // The label's pixels must match a reference drawing of its text in its font within 3000
        // ms.
        EXPECT_TRUE(ClientShows(label, expected, 3000)) << "label " << l.id << " differs from its text's glyphs";
        PixelImage shown = CaptureClient(label);
        // What the label would show if its characters were lost: question marks, or the
        // box a font draws for a character it lacks (U+0378 is in no font).
        for (wchar_t lost : {L'?', L'\x0378'}) {
            PixelImage wrong = RenderText(WithChineseReplaced(l.text, lost), l.font, size.right, size.bottom,
                                          DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
            // Matching the drawing with replaced characters would mean the label lost its Chinese
            // characters.
            EXPECT_FALSE(shown.pixels == wrong.pixels) << "label " << l.id << " shows U+" << std::hex << int(lost);
        }
    }
    // All three set buttons share one caption.
    for (int set : {kCommand1, kCommand2, kCommand3}) EXPECT_EQ(L"设置", TextOf(Item(set)));
    EXPECT_EQ(L"标准风格", TextOf(Item(kFrame1)));
    EXPECT_EQ(L"扩展风格", TextOf(Item(kFrame2)));
    DeleteObject(song);
    DeleteObject(tahoma);
}

}  // namespace
