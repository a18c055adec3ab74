// The properties view in-process, on a real window: its copy links put the
// live values on the real clipboard, and other links are left to the page.
// Also the window handles a user may type.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include "Clipboard.h"
#include "MarkletApi.h"
#include "TestSupport.h"
#include "VistrelDocProperties.h"
#include "VistrelViewProperties.h"
#include "WindowHandleText.h"
#include "resource.h"

using testsupport::TestWindow;

namespace {
// Reads the clipboard's CF_TEXT as a narrow string and returns an empty string when there is no
// text. "<clipboard busy>" is returned when the clipboard cannot be opened; it matches no expected
// value, so the check fails instead of passing on stale data.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<clipboard busy>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool LoadHtmlControl() {
    // Loads the HTML control's DLL from the test's folder and looks up its initializer by ordinal,
    // passing the ordinal in the pointer argument. It returns false if any step fails; the view
    // needs the control before it can be created.
    HMODULE marklet = LoadLibraryW(testsupport::JoinPath(testsupport::ExeDirectory(), L"MarkletU.dll").c_str());
    auto initialize = marklet ? reinterpret_cast<MarkletInitializeFn>(
                                    GetProcAddress(marklet, reinterpret_cast<const char*>(kMarkletInitializeOrdinal)))
                              : nullptr;
    return initialize && initialize(GetModuleHandleW(nullptr));
}

// Sends the link notification the HTML control sends when a link is clicked.
LRESULT ActivateLink(CVistrelViewProperties& view, const wchar_t* target) {
    // The NMHDR is filled as the HTML control would fill it. The view's WM_NOTIFY result is
    // nonzero when the view handled the link itself.
    MarkletLinkNotify notify = {};
    notify.header.hwndFrom = view.HtmlControl();
    notify.header.idFrom = IDC_PROPERTIES_HTML;
    notify.header.code = kMarkletLinkActivated;
    notify.target = target;
    notify.title = L"";
    return SendMessageW(view.Handle(), WM_NOTIFY, IDC_PROPERTIES_HTML, reinterpret_cast<LPARAM>(&notify));
}

TEST(props_view, copy_links_and_saving_read_the_live_window) {
    ASSERT_TRUE(LoadHtmlControl());
    TestWindow host(L"PropsViewHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 0, 600, 500);
    // The title holds markup so that its escaping on the page can be checked. The window is at
    // 30,40 with a size of 220x110, which gives the rect 30, 40, 250, 150.
    TestWindow target(L"PropsCopyTarget", L"<b>& first", WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 30, 40, 220, 110);
    SetPropW(target, L"PropsOne", reinterpret_cast<HANDLE>(1));
    SetPropW(target, L"PropsTwo", reinterpret_cast<HANDLE>(2));
    auto* document = new CVistrelDocProperties;  // goes with its last view
    document->SetWindow(target);
    // The title shows the handle as 8 uppercase hex digits, followed by the class name in
    // parentheses.
    EXPECT_STREQ(document->GetTitle().c_str(),
                 WString::Formatted(L"Properties %8.8lX: (PropsCopyTarget)",
                                    static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(target.Get()))).c_str());
    auto* view = new CVistrelViewProperties;
    ASSERT_TRUE(view->CreateView(host, document));
    // The page is built by OnInitialUpdate, after CreateView has made the HTML control.
    view->OnInitialUpdate();
    std::wstring page(GetWindowTextLengthW(view->HtmlControl()) + 1, L'\0');
    // The buffer is trimmed to the number of characters GetWindowTextW actually copied.
    page.resize(GetWindowTextW(view->HtmlControl(), &page[0], static_cast<int>(page.size())));
    EXPECT_NE(page.find(L"&lt;b&gt;&amp; first"), std::wstring::npos);

    // Values are read at the click, not taken from the page.
    SetWindowTextW(target, L"<b>& second");
    const struct {
        const wchar_t* link;
        std::string clipboard;
    } kLinks[] = {
        {L"copy-classname", "PropsCopyTarget"},
        {L"copy-windowtext", "<b>& second"},
        {L"copy-window-rect", "30, 40, 250, 150"},
        {L"copy-window-size", "220, 110"},
        {L"copy-window-id", "0"},
        {L"copy-window-class-specific", "Window is Ansi<br>"},
    };
    for (const auto& link : kLinks) {
        // The clipboard is reset to "-" before each link, so a value left over from the previous
        // link cannot pass.
        ASSERT_TRUE(CopyTextToClipboard(CF_TEXT, L"-"));
        EXPECT_NE(ActivateLink(*view, link.link), 0) << testsupport::Narrow(link.link);
        EXPECT_EQ(ClipboardText(), link.clipboard) << testsupport::Narrow(link.link);
    }
    ActivateLink(*view, L"copy-window-style");
    // On the clipboard, style names are joined by " | ", unlike the "<br>" used on the page.
    EXPECT_NE(ClipboardText().find("WS_VISIBLE | "), std::string::npos) << ClipboardText();
    ActivateLink(*view, L"copy-window-properties");
    std::string properties = ClipboardText();
    // On the clipboard, property lines end with CRLF.
    EXPECT_NE(properties.find("PropsOne  0x00000001  (1)\r\n"), std::string::npos) << properties;
    EXPECT_NE(properties.find("PropsTwo  0x00000002  (2)"), std::string::npos) << properties;
    ActivateLink(*view, L"copy-window-owner-module");
    EXPECT_NE(ClipboardText().find("props_view_tests.exe"), std::string::npos) << ClipboardText();

    // Other targets (and a copy target in another case) are the page's own to follow.
    for (const wchar_t* other : {L"http://example.invalid/", L"#top", L"Copy-classname"}) {
        // A result of 0 leaves the link to the page. "Copy-classname" shows that the copy targets
        // are matched with case.
        EXPECT_EQ(ActivateLink(*view, other), 0) << testsupport::Narrow(other);
    }

    // Saving reads the window afresh; once it has gone, the page as last shown is saved.
    std::wstring saved = view->PageToSave().c_str();
    EXPECT_NE(saved.find(L"&lt;b&gt;&amp; second"), std::wstring::npos);
    HWND gone = target.Get();
    DestroyWindow(gone);
    // The refresh runs after the window is gone. The checks below show that the page as last shown
    // is kept.
    view->OnCommand(ID_PROPERTIES_REFRESH);
    saved = view->PageToSave().c_str();
    EXPECT_NE(saved.find(L"PropsCopyTarget"), std::wstring::npos) << "the saved page lost the window's description";
    EXPECT_NE(saved.find(L"&lt;b&gt;&amp; first"), std::wstring::npos) << "the page was rebuilt for a gone window";
    DestroyWindow(view->Handle());
}

// The program's own resources: the toolbar's buttons in order, each with its tooltip.
TEST(props_view, toolbar_buttons_and_their_tooltips) {
    HMODULE program = LoadLibraryExW(testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.exe").c_str(),
                                     nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    const struct {
        UINT command;
        const wchar_t* tooltip;
    } kButtons[] = {
        {ID_PROPERTIES_SAVE, L"Save the properties for this window"}, {0, nullptr},
        {ID_PROPERTIES_FIND_IN_LIST, L"Find window in Window List"},   {0, nullptr},
        {ID_PROPERTIES_REFRESH, L"Refresh the window properties"},     {0, nullptr},
        {ID_PROPERTIES_MESSAGES, L"Show the messages for this window"}, {0, nullptr},
        {ID_PROPERTIES_PREVIOUS, L"Previous window"},                  {ID_PROPERTIES_NEXT, L"Next window"},
        {ID_PROPERTIES_FIRST_CHILD, L"First child window"},            {ID_PROPERTIES_PARENT, L"Parent window"},
    };
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(IDR_PROPERTIES_TOOLBAR), MAKEINTRESOURCEW(241));
    ASSERT_NE(found, nullptr);
    // The first two values are expected to be 16 and 15. The third is the number of entries, and
    // one command id per entry follows, with 0 for a separator.
    const DWORD* toolBar = static_cast<const DWORD*>(LockResource(LoadResource(program, found)));
    EXPECT_EQ(toolBar[0], 16u);
    EXPECT_EQ(toolBar[1], 15u);
    ASSERT_EQ(toolBar[2], sizeof kButtons / sizeof kButtons[0]);
    for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
        EXPECT_EQ(toolBar[3 + i], kButtons[i].command) << i;
        // A separator has no tooltip string to check.
        if (!kButtons[i].command) continue;
        wchar_t text[256] = {};
        // Each tooltip is the string resource whose id is the button's command.
        LoadStringW(program, kButtons[i].command, text, 256);
        EXPECT_STREQ(text, kButtons[i].tooltip);
    }
    FreeLibrary(program);
}

TEST(props_view, typed_window_handles) {
    // The handle starts at 0x77 for every case, which proves that a rejected text leaves it
    // untouched.
    HWND untouched = reinterpret_cast<HWND>(0x77);
    const struct {
        const wchar_t* text;
        bool valid;
        ULONG_PTR value;
    } kCases[] = {
        {L"1A2B", true, 0x1A2B},     {L"0x00010020", true, 0x10020}, {L"  0Xff  ", true, 0xFF},
        {L"", false, 0},             {L"0x", false, 0},              {L"12G4", false, 0},
        {L"-1", false, 0},           {L"10 20", false, 0},           {L"1234567890ABCDEF1", false, 0},
    };
    for (const auto& c : kCases) {
        HWND window = untouched;
        // The cases show the accepted forms: hex with or without 0x/0X, and with surrounding
        // spaces. Empty text, a bare prefix, a non-hex digit, a sign, an inner space and 17 digits
        // are all rejected.
        EXPECT_EQ(ParseWindowHandle(c.text, window), c.valid) << testsupport::Narrow(c.text);
        EXPECT_EQ(window, c.valid ? reinterpret_cast<HWND>(c.value) : untouched) << testsupport::Narrow(c.text);
    }
}
}  // namespace
