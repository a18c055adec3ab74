// The control as its callers use it: a child window of a visible parent,
// fed with pages, asked for its size, clicked and typed at.
#include "MarkletApi.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testsupport;

namespace {
// Given as the control's child id; the link test checks each notification's idFrom against it.
const int kControlId = 102;
// The colour FindColour searches for to locate a link on screen, so these tests rely on links
// being painted in exactly this colour.
const COLORREF kLinkBlue = RGB(0, 0, 238);

// What ParentProc saw of one notification; the target is copied into a string so it can be checked
// after the message has returned.
struct Notification {
    UINT code;
    UINT_PTR id;
    std::wstring target;
};
// Shared by ParentProc and the tests; SetUp clears both, so each test starts with no notifications
// and an answer of 0.
std::vector<Notification> g_notifications;
LRESULT g_handledAnswer = 0;

// Every WM_NOTIFY is read as a link notification and recorded. The return value is the control's
// "handled" answer: with 0 the control follows "#bottom", with 1 it does nothing more.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto notify = reinterpret_cast<const MarkletLinkNotify*>(lParam);
        g_notifications.push_back({notify->header.code, notify->header.idFrom, notify->target});
        return g_handledAnswer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class MarkletTest : public ::testing::Test {
protected:
    // The initializer is looked up by ordinal in the loaded DLL, and any failure stops the test
    // before windows are made. The visible 600 by 400 popup at the screen's corner puts the
    // control where SetCursorPos and SendInput can reach it. A repeated RegisterClassW in later
    // tests fails because the class exists, and that result is ignored.
    void SetUp() override {
        HMODULE module = LoadLibraryW(L"MarkletU.dll");
        ASSERT_NE(nullptr, module);
        auto initialize = reinterpret_cast<MarkletInitializeFn>(GetProcAddress(module, MAKEINTRESOURCEA(kMarkletInitializeOrdinal)));
        ASSERT_NE(nullptr, initialize);
        ASSERT_TRUE(initialize(GetModuleHandleW(nullptr)));
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MarkletTestParent";
        RegisterClassW(&wc);
        parent_ = CreateWindowW(L"MarkletTestParent", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        control_ = CreateWindowW(MARKLET_CLASS_NAME, L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent_,
                                 reinterpret_cast<HMENU>(kControlId), GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, control_);
        SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        g_notifications.clear();
        g_handledAnswer = 0;
    }
    // Destroying the parent also destroys its child control.
    void TearDown() override { DestroyWindow(parent_); }

    // UpdateWindow paints at once, so a capture or colour search made right after sees the new
    // page.
    void Show(const std::wstring& html) {
        SetWindowTextW(control_, html.c_str());
        UpdateWindow(control_);
    }
    // Starts at -1 by -1 so a reply that leaves the size unfilled is visible; EXPECT rather than
    // ASSERT because the helper returns a value.
    SIZE ContentSize() {
        SIZE size = {-1, -1};
        EXPECT_TRUE(SendMessageW(control_, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&size)));
        return size;
    }
    // Sends kMarkletSetOption with kMarkletOptionLayoutCount and reads the count from the return
    // value.
    int LayoutCount() { return static_cast<int>(SendMessageW(control_, kMarkletSetOption, kMarkletOptionLayoutCount, 0)); }

    // The control's client area as painted, one COLORREF per pixel.
    std::vector<COLORREF> Capture(SIZE& size) {
        // A 32-bit top-down DIB (negative height) makes row 0 the top row. WM_PRINTCLIENT has the
        // control paint into it, and GdiFlush makes sure the drawing reached the bits before they
        // are read.
        RECT client;
        GetClientRect(control_, &client);
        size = {client.right, client.bottom};
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(control_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        std::vector<COLORREF> pixels(size.cx * size.cy);
        auto source = static_cast<const DWORD*>(bits);
        // Each DWORD holds 0x00RRGGBB while COLORREF is 0x00BBGGRR; for example 0x00FF0000 becomes
        // RGB(255, 0, 0), pure red.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = RGB((source[i] >> 16) & 0xFF, (source[i] >> 8) & 0xFF, source[i] & 0xFF);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return pixels;
    }
    // Client point of the first pixel of that colour, scanning rows from the top.
    bool FindColour(COLORREF colour, POINT& at) {
        SIZE size;
        std::vector<COLORREF> pixels = Capture(size);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (pixels[y * size.cx + x] == colour) {
                    at = {x, y};
                    return true;
                }
        return false;
    }
    // Pixels in the top 200 rows that differ from the page's background.
    int InkedPixels() {
        SIZE size;
        std::vector<COLORREF> pixels = Capture(size);
        int inked = 0;
        // Pixels are compared with the system window colour, so pages that set their own
        // background count as ink everywhere; the min limits the count to the top 200 rows, or
        // fewer in a shorter control.
        for (int i = 0; i < size.cx * std::min<int>(size.cy, 200); ++i) inked += pixels[i] != GetSysColor(COLOR_WINDOW);
        return inked;
    }

    HWND parent_ = nullptr, control_ = nullptr;
};

// Returns TRUE only for WM_INITDIALOG and FALSE for everything else, leaving all other messages to
// the dialog manager.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Sends real mouse input to whatever window lies under the point, so callers bring the parent to
// the foreground first.
void ClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A key down and up through SendInput, delivered to the window that has the keyboard focus.
void PressKey(WORD vk) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = vk;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A link at the top, 80 filler lines, then the "bottom" anchor: tall enough in a 400 pixel control
// for a scroll bar, and for following "#bottom" to scroll more than 500.
std::wstring TallPage(const wchar_t* link) {
    std::wstring html = L"<p>Go <a href=\"" + std::wstring(link) + L"\">down there</a> now.</p>";
    for (int i = 0; i < 80; ++i) html += L"Filler line " + std::to_wstring(i) + L"<br>";
    return html + L"<a name=\"bottom\">Bottom</a> of the page.";
}
}  // namespace

// A 10000 pixel wide control lets nothing wrap, so the first size is the page's natural size.
// Resizing to exactly that size and asking again must give the same height, or the page wrapped.
TEST_F(MarkletTest, ContentSizeMatchesTheLaidOutPage) {
    // As the tracking tooltip does: a huge control without margins or scroll bar.
    RECT zero = {0, 0, 0, 0};
    SendMessageW(control_, kMarkletSetOption, kMarkletOptionScrollBar, 0);
    SendMessageW(control_, kMarkletSetOption, kMarkletOptionMargins, reinterpret_cast<LPARAM>(&zero));
    MoveWindow(control_, 0, 0, 10000, 10000, FALSE);
    Show(L"<table cellspacing=0 cellpadding=2 bgcolor=#00FF00>"
         L"<tr><td nowrap><b>Class name</b></td><td>Button</td></tr>"
         L"<tr><td nowrap>Window text</td><td>A longer value that must not wrap</td></tr></table>"
         L"Under the table.<br><font color=#FF0000>&#9608;&#9608;&#9608;&#9608;&#9608;&#9608;&#9608;&#9608;</font>");
    SIZE size = ContentSize();
    EXPECT_GT(size.cx, 100);
    EXPECT_LT(size.cx, 1000);
    EXPECT_GT(size.cy, 40);
    EXPECT_LT(size.cy, 200);
    MoveWindow(control_, 0, 0, size.cx, size.cy, FALSE);
    SIZE again = ContentSize();
    EXPECT_EQ(size.cx, again.cx);
    EXPECT_EQ(size.cy, again.cy) << "the page wrapped at the width it asked for";
    // The table's colour reaches the top-left corner and the last line's red reaches the bottom.
    SIZE shot;
    std::vector<COLORREF> pixels = Capture(shot);
    // The green table in pixel 0 shows that no margin is left at the top-left corner.
    EXPECT_EQ(RGB(0, 255, 0), pixels[0]);
    bool redInLastRows = false;
    // Only the last four rows are searched for the red characters, so red there shows the height
    // reaches the bottom of the last line.
    for (int y = size.cy - 4; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) redInLastRows |= pixels[y * size.cx + x] == RGB(255, 0, 0);
    EXPECT_TRUE(redInLastRows);
}

TEST_F(MarkletTest, ClickedLinkNotifiesTheParentAndIsFollowedOnlyWhenNotHandled) {
    struct LinkCase {
        const wchar_t* target;
        LRESULT handled;
        bool scrolls;
    } cases[] = {
        {L"#bottom", 0, true},          // not handled: the control goes to the anchor
        {L"#bottom", 1, false},         // handled: the control does nothing more
        {L"copy-classname", 1, false},
    };
    // Each case sets an empty page first; otherwise setting the same page again would keep its
    // scroll position from the previous case.
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(Narrow(c.target) + (c.handled ? " handled" : " not handled"));
        Show(L"");  // the same page set again would keep its scroll position
        Show(TallPage(c.target));
        g_handledAnswer = c.handled;
        g_notifications.clear();
        EXPECT_TRUE(GetWindowLongW(control_, GWL_STYLE) & WS_VSCROLL) << "a tall page shows a scroll bar";
        POINT link;
        ASSERT_TRUE(FindColour(kLinkBlue, link));
        SetForegroundWindow(parent_);
        ClickAt(control_, {link.x + 2, link.y + 2});
        // Waits up to 5000 ms for the first notification. PumpFor(100) then lets the control
        // finish any scrolling, and it catches a duplicate notification that the size check would
        // reject.
        ASSERT_TRUE(PumpUntil([] { return !g_notifications.empty(); }, 5000));
        PumpFor(100);
        ASSERT_EQ(1u, g_notifications.size());
        EXPECT_EQ(kMarkletLinkActivated, g_notifications[0].code);
        EXPECT_EQ(UINT_PTR(kControlId), g_notifications[0].id);
        EXPECT_EQ(c.target, g_notifications[0].target);
        int position = GetScrollPos(control_, SB_VERT);
        // A followed "#bottom" leaves the scroll position above 500; a handled link, or a target
        // the control does not follow, leaves it at 0.
        if (c.scrolls) {
            EXPECT_GT(position, 500);
        } else {
            EXPECT_EQ(0, position);
        }
    }
}

// Two Tabs move to the second link and Enter activates it. With the answer 1 nothing follows, and
// the single notification shows that moving between links with Tab sends none.
TEST_F(MarkletTest, TabAndEnterActivateLinksFromTheKeyboard) {
    Show(L"First <a href=\"one\">link one</a> and <a href=\"two\">link two</a>.");
    g_handledAnswer = 1;
    SetForegroundWindow(parent_);
    SetFocus(control_);
    for (WORD key : {VK_TAB, VK_TAB, VK_RETURN}) {
        PressKey(key);
        PumpFor(100);
    }
    ASSERT_EQ(1u, g_notifications.size());
    EXPECT_EQ(L"two", g_notifications[0].target);
}

TEST_F(MarkletTest, PointerOnALinkShowsTheHandCursorAndTheLinkTitle) {
    Show(L"Plain text then <a href=\"copy-classname\" title=\"Copy the class name\">a titled link</a>.");
    POINT link;
    ASSERT_TRUE(FindColour(kLinkBlue, link));
    // Sends WM_SETCURSOR as the system would for a mouse move over the client area, then reads the
    // cursor the control chose.
    auto cursorAt = [&](POINT client) {
        ClientToScreen(control_, &client);
        SetCursorPos(client.x, client.y);
        SendMessageW(control_, WM_SETCURSOR, reinterpret_cast<WPARAM>(control_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), cursorAt({link.x + 2, link.y + 2}));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), cursorAt({1, 1}));
    SendMessageW(control_, WM_MOUSEMOVE, 0, MAKELPARAM(link.x + 2, link.y + 2));
    HWND tip = nullptr;
    // Tooltips are top-level windows, so every one is visited until one owned by the parent is
    // found.
    while ((tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) && GetWindow(tip, GW_OWNER) != parent_) {}  // popups are owned by the top-level window
    ASSERT_NE(nullptr, tip);
    // The tool is named by the control's handle as both hwnd and uId. The buffer starts as "?" so
    // a call that writes nothing differs from an empty tip text.
    auto tipText = [&] {
        wchar_t text[128] = L"?";
        TTTOOLINFOW tool = {TTTOOLINFOW_V2_SIZE, 0, control_, reinterpret_cast<UINT_PTR>(control_)};
        tool.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    };
    EXPECT_EQ(L"Copy the class name", tipText());
    SendMessageW(control_, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(L"", tipText());
}

// Dialog resource 300 of the test program must create item 1045 as the control class. Its size
// must already be positive before SetDlgItemTextW, and larger after the longer help text is set.
TEST_F(MarkletTest, DialogTemplatesCanNameTheControlClass) {
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(300), parent_, QuietDialog, 0);
    ASSERT_NE(nullptr, dialog);
    HWND page = GetDlgItem(dialog, 1045);
    wchar_t className[64] = L"";
    GetClassNameW(page, className, 64);
    EXPECT_STREQ(MARKLET_CLASS_NAME, className);
    SIZE first = {}, second = {};
    SendMessageW(page, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&first));
    SetDlgItemTextW(dialog, 1045, L"<h3>Heading</h3><p>Two paragraphs</p><p>of help text.</p>");
    SendMessageW(page, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&second));
    EXPECT_GT(first.cy, 0);
    EXPECT_GT(second.cy, first.cy);
    DestroyWindow(dialog);
}

// Repeated repaints and a height-only resize must not lay out again. A width change adds one
// layout (first + 1), new text adds another (first + 2), and setting the same text again adds
// none.
TEST_F(MarkletTest, LaysOutOnlyWhenContentOrWidthChanges) {
    Show(L"<p>A short page with <b>some</b> text.</p>");
    int first = LayoutCount();
    for (int i = 0; i < 5; ++i) {
        InvalidateRect(control_, nullptr, TRUE);
        UpdateWindow(control_);
    }
    SIZE size = ContentSize();
    MoveWindow(control_, 0, 0, 600, 300, TRUE);  // height only
    UpdateWindow(control_);
    EXPECT_EQ(first, LayoutCount());
    MoveWindow(control_, 0, 0, 500, 300, TRUE);
    UpdateWindow(control_);
    EXPECT_EQ(first + 1, LayoutCount());
    Show(L"<p>Another page.</p>");
    EXPECT_EQ(first + 2, LayoutCount());
    Show(L"<p>Another page.</p>");  // the same page again changes nothing
    EXPECT_EQ(first + 2, LayoutCount());
    EXPECT_GT(size.cy, 0);
}

TEST_F(MarkletTest, MalformedPagesShowWhatTheyCanAndNeverHang) {
    std::wstring huge;
    // Appends one broken row per pass with unclosed cells, stray end tags and an unquoted link,
    // and stops at the first size of 1,000,000 characters or more.
    while (huge.size() < 1000000)
        huge += L"<tr><td bgcolor=#EEEEEE>cell &amp; <b>bold <i>both</td><td nowrap>value</font></p>&nbsp;<a href=x>x";
    std::wstring deep;
    // 20000 passes of five opening tags each leave 100000 elements open around the final text.
    for (int i = 0; i < 20000; ++i) deep += L"<div><font size=+1><table><tr><td>";
    deep += L"deep text";
    struct Malformed {
        const char* name;
        std::wstring html;
        bool showsText;
    } cases[] = {
        {"unclosed tags", L"<b><i><font color=red>text<table><tr><td>cell", true},
        {"stray end tags", L"</td></tr></table></b></p>text after", true},
        {"bad entities", L"&bogus; &#xZZ; &#99999999; &#0; & &amp text", true},
        {"bad attributes", L"<table width=abc% cellpadding=-3 border=x><tr><td colspan=-5 bgcolor=#GGHHII width=999999>text</td></tr></table>", true},
        {"unterminated comment", L"before<!-- never ends", true},
        {"unterminated tag", L"text <a href=\"x", true},
        {"unterminated quote", L"<font face=\"Arial>quoted</font> after", true},
        {"script body", L"<script>if (a < b) document.write('x')</script>visible", true},
        {"missing picture", L"<img src=\"RES:9999\"> <img src=\"RES:NOSUCH\"> <img src=\"C:\\nowhere.bmp\"> <img>", false},
        {"one megabyte", L"<table border=1>" + huge, true},
        {"deep nesting", deep, true},
        {"a word of a million letters", L"start " + std::wstring(1000000, L'x') + L" end", true},
        {"nothing", L"", false},
    };
    // For each case the control must lay out and report a size within 15000 ms, survive, and
    // report a height of at least 0. The unsigned tick difference stays right across a
    // tick-counter wrap. Only cases marked showsText must also draw more than 10 pixels of ink
    // near the top.
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD start = GetTickCount();
        Show(c.html);
        SIZE size = ContentSize();
        EXPECT_LT(GetTickCount() - start, 15000u) << "took too long";
        EXPECT_TRUE(IsWindow(control_));
        EXPECT_GE(size.cy, 0);
        if (c.showsText) {
            EXPECT_GT(InkedPixels(), 10) << "no text was drawn near the top";
        }
    }
}
