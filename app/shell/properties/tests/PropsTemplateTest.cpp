// Window descriptions: the class-specific block of real controls, every
// placeholder of a real window, text from other windows kept literal, and
// where the templates come from.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <vector>
#include <string>
#include "ClassDetailsText.h"
#include "FillWindowTemplate.h"
#include "HtmlTemplateCache.h"
#include "HtmlTemplates.h"
#include "TestSupport.h"
#include "WindowInfo.h"
#include "resource.h"

using testsupport::TestWindow;

namespace {
// Copies the page into a WString so that FillWindowTemplate can replace its placeholders in place,
// joining multi-line values with the separator. It returns a std::wstring so that EXPECT_EQ
// compares contents. The default "<br>" matches how the blocks in kControls end their lines.
std::wstring Filled(const wchar_t* page, HWND window, const wchar_t* separator = L"<br>") {
    WString text = page;
    FillWindowTemplate(text, window, separator);
    return text.c_str();
}

// Makes a visible 120x80 child of the parent with the given class and extra style, empty text and
// no id. It returns null when the class cannot be created, and the caller asserts on that.
HWND Control(TestWindow& parent, const wchar_t* className, DWORD style) {
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 80, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// One case: the class and style to create, a callback that puts the fresh control into a known
// state, and the exact class-specific block expected afterwards, with every line ending in "<br>".
struct ControlCase {
    const wchar_t* className;
    DWORD style;
    void (*prepare)(HWND);
    const wchar_t* block;
};

// Each case gets its own freshly created control, so state left by one case cannot leak into the
// next.
const ControlCase kControls[] = {
    {L"Button", BS_AUTOCHECKBOX,
     [](HWND w) {
         // The checked state gives the "checked" line, and the SetFocus call below is what
         // produces the "focused" line.
         SendMessageW(w, BM_SETCHECK, BST_CHECKED, 0);
         SetFocus(w);
     },
     L"checked<br>focused<br>Window is Ansi<br>"},
    {L"Button", BS_PUSHBUTTON, [](HWND w) { SendMessageW(w, BM_SETSTATE, TRUE, 0); },
     L"unchecked<br>pushed<br>Window is Ansi<br>"},
    {L"ScrollBar", SBS_HORZ,
     [](HWND w) {
         // The aggregate fills cbSize, fMask, nMin, nMax, nPage and nPos in that order: min 5, max
         // 50, page 10 and pos 7, exactly as the expected block reads. FALSE skips the redraw.
         SCROLLINFO info = {sizeof info, SIF_ALL, 5, 50, 10, 7};
         SetScrollInfo(w, SB_CTL, &info, FALSE);
     },
     L"Min 5<br>Max 50<br>Page 10<br>Pos 7<br>Window is Ansi<br>"},
    // Wine's up-down control does not answer CCM_GETUNICODEFORMAT.
    {UPDOWN_CLASSW, 0, [](HWND w) { SendMessageW(w, UDM_SETRANGE32, 0, 100); },
     L"Min 0<br>Max 100<br>Base 10<br>Buddy 0x00000000<br>Window is Ansi<br>"},
    // A minimum of -1 reads as the unsigned 16-bit number it is sent as.
    {UPDOWN_CLASSW, 0, [](HWND w) { SendMessageW(w, UDM_SETRANGE32, static_cast<WPARAM>(-1), 20); },
     L"Min 65535<br>Max 20<br>Base 10<br>Buddy 0x00000000<br>Window is Ansi<br>"},
    {L"ComboBox", CBS_DROPDOWNLIST,
     [](HWND w) {
         // Two strings are added and no selection is made, so the block reports a count of 2 and a
         // selected item of -1.
         SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
         SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"two"));
     },
     L"Item count 2<br>Selected item -1<br>Window is Ansi<br>"},
    {L"ListBox", 0,
     [](HWND w) {
         // Three items are added and the zero-based index 1 ("b") is selected, giving "Item count
         // 3" and "Selected item 1".
         for (const wchar_t* item : {L"a", L"b", L"c"}) SendMessageW(w, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
         SendMessageW(w, LB_SETCURSEL, 1, 0);
     },
     L"Item count 3<br>Selected item 1<br>Window is Ansi<br>"},
    {WC_LISTVIEWW, LVS_REPORT,
     [](HWND w) {
         // The mask is the first member, so only the text is used. The same item is inserted four
         // times at index 0, and each insert adds a row, giving "Total items 4".
         LVITEMW item = {LVIF_TEXT};
         item.pszText = const_cast<wchar_t*>(L"row");
         for (int i = 0; i < 4; ++i) SendMessageW(w, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
     },
     L"Total items 4<br>Window is UNICODE<br>"},
    {WC_TABCONTROLW, 0,
     [](HWND w) {
         TCITEMW item = {TCIF_TEXT};
         item.pszText = const_cast<wchar_t*>(L"tab");
         // The three tabs go in at indexes 0, 1 and 2, and selecting index 2 picks the last one,
         // matching "Current Selection 2".
         for (int i = 0; i < 3; ++i) SendMessageW(w, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
         SendMessageW(w, TCM_SETCURSEL, 2, 0);
     },
     L"Total Items 3<br>Total Rows 1<br>Current Selection 2<br>Window is UNICODE<br>"},
    {STATUSCLASSNAMEW, 0,
     [](HWND w) {
         // Each entry is a part's right edge, and -1 stretches the last part to the control's
         // right side. Sending 3 parts gives "Total Parts 3".
         int edges[] = {40, 80, -1};
         SendMessageW(w, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
     },
     L"Total Parts 3<br>Window is UNICODE<br>"},
    {L"Static", 0, [](HWND) {}, L"Window is Ansi<br>"},
};

TEST(props_class_specific, each_control_class_tells_its_own_lines) {
    // The list view, tab, status and up-down classes must be registered before Control can create
    // them.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    TestWindow parent(L"PropsControlParent", L"controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const ControlCase& c : kControls) {
        HWND control = Control(parent, c.className, c.style);
        ASSERT_NE(control, nullptr) << testsupport::Narrow(c.className);
        c.prepare(control);
        // The block is checked twice: once from ClassSpecificText directly, and once through the
        // placeholder. The brackets prove that the fill inserts the block with nothing added or
        // trimmed.
        EXPECT_EQ(std::wstring(ClassSpecificText(control).c_str()), c.block) << testsupport::Narrow(c.className);
        EXPECT_EQ(Filled(L"[$window-class-specific$]", control), std::wstring(L"[") + c.block + L"]");
        // Destroying the control before the next case keeps focus and parent state from carrying
        // over.
        DestroyWindow(control);
    }
}

TEST(props_class_specific, hung_or_destroyed_window_gives_an_empty_block) {
    testsupport::HelperProcess helper;
    // The helper process owns the window, so its thread can be made unresponsive without stalling
    // this test.
    ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    // Waits up to 10 s for the helper's first line before sending it any command.
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
    HWND window = testsupport::WindowFromHex(helper.Ask("create PropsHungWindow hung"));
    ASSERT_NE(window, nullptr);
    testsupport::PumpFor(300);  // the new window's activation messages are done
    // This is the baseline while the window still answers: its class adds no lines of its own,
    // only the Ansi line.
    ASSERT_EQ(std::wstring(ClassSpecificText(window).c_str()), L"Window is Ansi<br>") << "a responsive window answers";

    // The helper stays busy for 1500 ms. The 200 ms sleep lets it enter that state before the fill
    // starts.
    ASSERT_TRUE(helper.WriteLine("hang 1500"));
    Sleep(200);
    DWORD start = GetTickCount();
    std::wstring page = Filled(L"$window-class-specific$|$window-text$|$window-classname$", window);
    // The fill must finish well inside the remaining hang, which proves it gave up on the window
    // rather than waiting for it to answer.
    EXPECT_LT(GetTickCount() - start, 1000u) << "filling waited for the hung window";
    // The class-specific block comes out empty and the text becomes the not-responding message.
    // The class name is still filled, because it can be read without the window's thread.
    EXPECT_EQ(page, L"|Window did not respond in time (probably hung)|PropsHungWindow");
    std::string answer;
    // Reading the helper's reply to the hang keeps the replies to later Ask calls in step.
    EXPECT_TRUE(helper.ReadLine(answer, 5000));

    helper.Ask("destroy " + testsupport::HexOf(window));
    // Once the window is destroyed, every placeholder, even the rectangle, is replaced by nothing.
    EXPECT_EQ(Filled(L"$window-class-specific$|$window-classname$|$window-rect$", window), L"||");
    helper.Ask("quit");
}

TEST(props_fill, every_placeholder_describes_the_window) {
    // The tool window is placed at 10,20 with a size of 200x100. The expected rect is therefore
    // 10, 20, 210, 120, that is left, top, left+200 and top+100.
    TestWindow window(L"PropsFillWindow", L"Plain title", WS_OVERLAPPED | WS_VISIBLE, nullptr, WS_EX_TOOLWINDOW,
                      10, 20, 200, 100);
    // A value of 0x10 shows how a property is listed, in hex and then in decimal: "0x00000010
    // (16)".
    SetPropW(window, L"PropsMark", reinterpret_cast<HANDLE>(0x10));
    // WindowInfo supplies the handle text and owner module, which depend on the run and so cannot
    // be written out literally.
    WindowInfo info(window);
    RECT client;
    // The client area depends on the system's frame metrics, so its expected values are built at
    // run time.
    GetClientRect(window, &client);
    const struct {
        const wchar_t* placeholder;
        std::wstring value;
    } kCases[] = {
        {L"$window-classname$", L"PropsFillWindow"},
        {L"$window-text$", L"Plain title"},
        {L"$window-hwndld$", info.HandleText().c_str()},
        {L"$window-rect$", L"10, 20, 210, 120"},
        {L"$window-size$", L"200, 100"},
        {L"$window-client-rect$", WString::Formatted(L"0, 0, %d, %d", int(client.right), int(client.bottom)).c_str()},
        {L"$window-client-size$", WString::Formatted(L"%d, %d", int(client.right), int(client.bottom)).c_str()},
        {L"$window-id$", L"0"},
        {L"$window-owner-module$", info.OwnerModule().c_str()},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Filled(c.placeholder, window), c.value) << testsupport::Narrow(c.placeholder);
    // Wine adds a property of its own to top-level windows.
    EXPECT_NE(Filled(L"$window-properties$", window).find(L"PropsMark  0x00000010  (16)"), std::wstring::npos);
    // The handle is shown as exactly 8 hex digits.
    EXPECT_EQ(info.HandleText().GetLength(), 8);
    EXPECT_NE(std::wstring(info.OwnerModule().c_str()).find(L"props_template_tests.exe"), std::wstring::npos);

    std::wstring styles = Filled(L"$window-style$", window);
    EXPECT_NE(styles.find(L"WS_VISIBLE"), std::wstring::npos) << testsupport::Narrow(styles);
    // The style names are joined by the separator passed to the fill. The next check passes " | "
    // instead.
    EXPECT_NE(styles.find(L"<br>"), std::wstring::npos) << "names are joined by the page's separator";
    EXPECT_NE(Filled(L"$window-style-ex$", window, L" | ").find(L"WS_EX_TOOLWINDOW"), std::wstring::npos);
    // Every occurrence is replaced; unknown names and lone dollars stay as they are.
    EXPECT_EQ(Filled(L"$window-size$ $window-size$ $window-nothing$ 5$", window), L"200, 100 200, 100 $window-nothing$ 5$");
}

TEST(props_fill, text_from_the_window_is_shown_literally) {
    const struct {
        const wchar_t* title;
        const wchar_t* shown;
    } kTitles[] = {
        {L"<b>&", L"&lt;b&gt;&amp;"},
        {L"<a href=\"copy-classname\">x</a>", L"&lt;a href=&quot;copy-classname&quot;&gt;x&lt;/a&gt;"},
        {L"it's", L"it&#39;s"},
        // A value is never read as a placeholder itself.
        {L"$window-owner-module$", L"$window-owner-module$"},
        {L"caf\x00e9", L"caf?"},
    };
    // Each title gets its own window with that text. The window is destroyed when the TestWindow
    // goes out of scope at the end of the loop body.
    for (const auto& t : kTitles) {
        TestWindow window(L"PropsTitleWindow", t.title);
        EXPECT_EQ(Filled(L"$window-text$", window), t.shown) << testsupport::Narrow(t.title);
    }
    TestWindow marked(L"PropsTitleWindow<i>", L"");
    SetPropW(marked, L"<p>", reinterpret_cast<HANDLE>(1));
    SetPropW(marked, L"q&a", reinterpret_cast<HANDLE>(2));
    // The class name is escaped just like the window text.
    EXPECT_EQ(Filled(L"$window-classname$", marked), L"PropsTitleWindow&lt;i&gt;");
    std::wstring properties = Filled(L"$window-properties$", marked);
    EXPECT_NE(properties.find(L"&lt;p&gt;  0x00000001  (1)"), std::wstring::npos) << testsupport::Narrow(properties);
    EXPECT_NE(properties.find(L"q&amp;a  0x00000002  (2)"), std::wstring::npos);
    // Property lines are joined by an uppercase "<BR>", not by the lowercase separator passed to
    // the fill.
    EXPECT_NE(properties.find(L"<BR>"), std::wstring::npos) << "properties are joined by <BR>";
}

class props_templates : public ::testing::Test {
protected:
    // Each test gets a fresh folder with no template files in it, and the folder is deleted again
    // afterwards.
    void SetUp() override { folder_ = testsupport::MakeTempFolder(L"templates"); }
    void TearDown() override { testsupport::DeleteFolderTree(folder_); }
    // The path where a user template of that kind would be looked for inside the test folder.
    std::wstring File(HtmlTemplateKind kind) { return testsupport::JoinPath(folder_, HtmlTemplateFileName(kind)); }
    std::wstring folder_;
};

TEST_F(props_templates, built_in_pages_carry_their_rows_and_links) {
    const struct {
        HtmlTemplateKind kind;
        std::vector<const wchar_t*> pieces;
    } kPages[] = {
        {HtmlTemplateKind::Properties,
         {L"Properties for window 0x$window-hwndld$", L"RES:1010",
          L"href=\"copy-classname\" title=\"Copy the class name to the clipboard\"",
          L"href=\"copy-windowtext\" title=\"Copy the window text to the clipboard\"",
          L"href=\"copy-window-rect\"", L"href=\"copy-window-size\"", L"href=\"copy-client-rect\"",
          L"href=\"copy-client-size\"", L"href=\"copy-window-style\"", L"href=\"copy-window-style-ex\"",
          L"href=\"copy-window-id\"", L"href=\"copy-window-properties\"", L"href=\"copy-window-class-specific\"",
          L"title=\"Copy the extended path of the owning EXE to the clipboard\"", L"$window-owner-module$",
          L"#eef4fe"}},
        {HtmlTemplateKind::TrackTip,
         {L"$window-classname$", L"$window-rect$", L"$window-size$", L"Class&nbsp;specific", L"silver"}},
        {HtmlTemplateKind::WindowInfo,
         {L"$window-class-specific$", L"$cursor-colour-rgb$", L"$cursor-colour-hex$", L"HTML format",
          L"bgcolor=\"$cursor-colour-HTML$\""}},
    };
    for (const auto& page : kPages) {
        // No file has been written, so every page comes from the built-in templates. Each piece
        // only has to appear somewhere in the page.
        std::wstring text = LoadHtmlTemplateFrom(page.kind, folder_.c_str()).c_str();
        for (const wchar_t* piece : page.pieces)
            EXPECT_NE(text.find(piece), std::wstring::npos) << testsupport::Narrow(piece);
    }
}

TEST_F(props_templates, a_user_file_replaces_the_built_in_page_unless_it_is_empty) {
    ASSERT_TRUE(testsupport::WriteFileBytes(File(HtmlTemplateKind::TrackTip), "<body>mine $window-size$</body>"));
    // A non-empty user file is returned exactly as written, with its bytes read as wide text.
    EXPECT_STREQ(LoadHtmlTemplateFrom(HtmlTemplateKind::TrackTip, folder_.c_str()).c_str(),
                 L"<body>mine $window-size$</body>");
    ASSERT_TRUE(testsupport::WriteFileBytes(File(HtmlTemplateKind::Properties), ""));
    WString builtIn;
    ASSERT_TRUE(LoadHtmlResource(IDR_HTML_PROPERTIES, builtIn));
    // An empty user file for the page falls back to the built-in resource, compared here in full.
    EXPECT_EQ(LoadHtmlTemplateFrom(HtmlTemplateKind::Properties, folder_.c_str()), builtIn);
    EXPECT_NE(builtIn.Find(L"copy-classname"), -1);

    WString untouched = L"before";
    // An unknown resource id makes the call fail, and the output string keeps its old value.
    EXPECT_FALSE(LoadHtmlResource(4242, untouched));
    EXPECT_STREQ(untouched.c_str(), L"before");
}

// The quick info bar keeps its page: read once, and again only when the file changes.
TEST_F(props_templates, a_kept_page_is_read_again_only_when_its_file_changes) {
    std::wstring path = File(HtmlTemplateKind::WindowInfo);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "<body>first $window-size$</body>"));
    // The cache reads the page for this kind from the folder.
    HtmlTemplateCache page(HtmlTemplateKind::WindowInfo, folder_.c_str());
    EXPECT_STREQ(page.Text().c_str(), L"<body>first $window-size$</body>");
    // While nobody may read the file, a page read again would be the built-in one.
    HANDLE locked = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // The file has not changed since it was read, so Text returns the kept copy even though the
    // file cannot be opened now.
    EXPECT_STREQ(page.Text().c_str(), L"<body>first $window-size$</body>");
    CloseHandle(locked);

    ASSERT_TRUE(testsupport::WriteFileBytes(path, "<body>second, longer $window-size$</body>"));
    // After the file is rewritten with new content, Text returns the new page.
    EXPECT_STREQ(page.Text().c_str(), L"<body>second, longer $window-size$</body>");
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    WString builtIn;
    ASSERT_TRUE(LoadHtmlResource(IDR_HTML_WINDOWINFO, builtIn));
    // Once the file is deleted, the page falls back to the built-in resource.
    EXPECT_EQ(page.Text(), builtIn);
}
}  // namespace
