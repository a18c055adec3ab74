// The real Vistrel at 96 and at 192 DPI (the session's DPI set in the test
// desktop's own Wine prefix): with its message view, a properties view and the
// window list open, what it draws is twice as large at 192 DPI, measured from
// this process through the controls' own answers (messages whose answers
// need no memory of this process: the controls' pointers would not reach here)
// and through the pixels on the screen.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "RemoteMessageView.h"
#include "ScreenPixels.h"
#include "SessionDpi.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
const UINT kExitCommand = 57665;
const int kMessageToolBarId = 2;
const int kPropertiesToolBarId = 1024;
const int kFrameToolBarId = 0xE800;
const int kPictureHeight = 15;  // toolbar pictures at 96 DPI

// What Vistrel shows, in pixels, read through the controls.
struct Measures {
    int frameToolButton = 0;      // TB_GETBUTTONSIZE of the main toolbar: the button height
    int messageToolButton = 0;    // the same in the message view's toolbar
    int propertiesToolButton = 0; // and in the properties view's
    int messageRow = 0;           // LB_GETITEMHEIGHT of the message list's first row
    int logRow = 0;               // LB_GETITEMHEIGHT of the window log: its font's height
    int treeItem = 0;             // TVM_GETITEMHEIGHT of the window list
    int windowListWidth = 0;      // the docked window list bar's width
    // The first message row as it shows on the screen: the lines of its
    // picture that hold dark (text) pixels right of its icons, and its height.
    int inkTop = -1;
    int inkBottom = -1;
    int rowPixels = 0;
};

// Text pixels: the name is drawn in the window text colour (black); the grey
// columns and the white background are not counted.
bool IsInk(COLORREF colour) { return GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96; }

void MeasureInk(HWND list, UINT dpi, Measures& m) {
    RECT row = {};
    if (SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) == LB_ERR) return;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
    row.left += MulDiv(24 + 42, dpi, 96);  // past the expand box and the two icons
    testsupport::PixelImage image = testsupport::CaptureScreen(row);
    testsupport::SaveScreenshot(image, dpi == 96 ? L"dpi_row_96.bmp" : L"dpi_row_192.bmp");
    m.rowPixels = image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsInk(image.At(x, y))) {
                if (m.inkTop < 0) m.inkTop = y;
                m.inkBottom = y;
            }
}

std::string Describe(const Measures& m) {
    char text[256];
    snprintf(text, sizeof text,
             "tool buttons %d/%d/%d, message row %d, log row %d, tree item %d, window list %d, text %d..%d of %d",
             m.frameToolButton, m.messageToolButton, m.propertiesToolButton, m.messageRow, m.logRow, m.treeItem,
             m.windowListWidth, m.inkTop, m.inkBottom, m.rowPixels);
    return text;
}

struct ChildSearch {
    const wchar_t* className;
    int id;  // -1: any
    HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (lstrcmpiW(className, search->className) == 0 && (search->id < 0 || GetDlgCtrlID(window) == search->id)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND parent, const wchar_t* className, int id = -1) {
    ChildSearch search = {className, id, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int ButtonHeight(HWND toolBar) { return toolBar ? HIWORD(SendMessageW(toolBar, TB_GETBUTTONSIZE, 0, 0)) : 0; }

// Vistrel watching a helper's window, with the message and properties views
// of that window open, measured once both show.
Measures MeasureVistrelAt(UINT dpi) {
    Measures m;
    testsupport::SessionDpi session(dpi);
    EXPECT_TRUE(session.Applied());
    VistrelProcess::ForgetEverything();
    HelperProcess helper;
    std::string ready;
    EXPECT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
    EXPECT_TRUE(helper.ReadLine(ready, 10000));
    std::string target = helper.Ask("create DpiTarget Target");
    HWND watched = testsupport::WindowFromHex(target);
    EXPECT_NE(watched, nullptr);
    helper.Ask("move " + target + " 1000 800 200 150");
    VistrelProcess vistrel;
    std::wstring hex = testsupport::Widen(target);
    HWND frame = vistrel.Start(L"--messages " + hex + L" --properties " + hex) ? vistrel.WaitForFrame() : nullptr;
    EXPECT_NE(frame, nullptr);
    if (!frame) return m;
    RemoteMessageView view(frame, watched, 30000);
    EXPECT_TRUE(view.Valid());
    HWND properties = nullptr;
    PumpUntil([&] { return (properties = FindChild(frame, TOOLBARCLASSNAMEW, kPropertiesToolBarId)) != nullptr; },
              20000);
    if (view.Valid()) {
        // Rows come once the helper's thread has taken the watch.
        for (int attempt = 0; attempt < 100 && SendMessageW(view.List(), LB_GETCOUNT, 0, 0) == 0; ++attempt) {
            helper.Ask("send " + target + " 0 0 0");
            PumpUntil([&] { return SendMessageW(view.List(), LB_GETCOUNT, 0, 0) > 0; }, 100);
        }
        m.messageRow = static_cast<int>(SendMessageW(view.List(), LB_GETITEMHEIGHT, 0, 0));
        m.messageToolButton = ButtonHeight(FindChild(view.View(), TOOLBARCLASSNAMEW, kMessageToolBarId));
        // The message window on top of the properties window, drawn before it is looked at.
        HWND child = GetParent(view.View());
        SendMessageW(GetParent(child), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        PumpUntil([&] { MeasureInk(view.List(), dpi, m); return m.inkTop >= 0; }, 5000);
    }
    m.frameToolButton = ButtonHeight(FindChild(frame, TOOLBARCLASSNAMEW, kFrameToolBarId));
    m.propertiesToolButton = ButtonHeight(properties);
    HWND bar = vistrel.Bar(L"Window List");
    HWND tree = bar ? FindChild(bar, WC_TREEVIEWW) : nullptr;
    if (tree) m.treeItem = static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
    HWND log = vistrel.Bar(L"Window Log");
    HWND logList = log ? FindChild(log, L"ListBox") : nullptr;
    if (logList) m.logRow = static_cast<int>(SendMessageW(logList, LB_GETITEMHEIGHT, 0, 0));
    RECT barRect = bar ? vistrel.RectInFrame(bar) : RECT{};
    m.windowListWidth = barRect.right - barRect.left;
    PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    EXPECT_TRUE(vistrel.WaitForExit(20000));
    helper.Ask("quit");
    return m;
}

// Twice the 96-DPI length, give or take what rounding of fonts may add.
void ExpectDoubled(const char* what, int at96, int at192) {
    EXPECT_GT(at96, 0) << what;
    EXPECT_NEAR(at192, 2 * at96, 2 + at96 / 8) << what << " at 96 DPI: " << at96 << ", at 192 DPI: " << at192;
}

TEST(DpiRun, AtTwiceTheDpiEverythingIsTwiceAsLarge) {
    testsupport::SeeWindowsInTheirOwnPixels();
    Measures at96 = MeasureVistrelAt(96);
    Measures at192 = MeasureVistrelAt(192);
    RecordProperty("at96", Describe(at96));
    RecordProperty("at192", Describe(at192));
    printf("96 DPI: %s\n192 DPI: %s\n", Describe(at96).c_str(), Describe(at192).c_str());

    ExpectDoubled("message row height", at96.messageRow, at192.messageRow);
    ExpectDoubled("window log row height", at96.logRow, at192.logRow);
    ExpectDoubled("window list item height", at96.treeItem, at192.treeItem);
    ExpectDoubled("window list width", at96.windowListWidth, at192.windowListWidth);
    // Button frames keep the toolbar's own padding; the pictures in them double.
    const int* buttons96[] = {&at96.frameToolButton, &at96.messageToolButton, &at96.propertiesToolButton};
    const int* buttons192[] = {&at192.frameToolButton, &at192.messageToolButton, &at192.propertiesToolButton};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(*buttons96[i], kPictureHeight) << "toolbar " << i;
        EXPECT_GE(*buttons192[i], *buttons96[i] + kPictureHeight) << "toolbar " << i;
        EXPECT_GE(*buttons192[i], 2 * kPictureHeight) << "toolbar " << i;
    }
    // Nothing is cut: rows are as tall as their text and 32-pixel pictures.
    EXPECT_GE(at192.messageRow, at192.logRow + 2);
    EXPECT_GE(at192.messageRow, 32);
    EXPECT_GE(at192.treeItem, 32);
    EXPECT_GE(at192.treeItem, at192.logRow);

    // On the screen: the row's name is there, twice as tall, and nothing of it
    // is cut at the row's bottom edge.
    ASSERT_GE(at96.inkTop, 0) << "no text in the first message row at 96 DPI";
    ASSERT_GE(at192.inkTop, 0) << "no text in the first message row at 192 DPI";
    ExpectDoubled("text height on the screen", at96.inkBottom - at96.inkTop + 1, at192.inkBottom - at192.inkTop + 1);
    EXPECT_LT(at96.inkBottom, at96.rowPixels - 1);
    EXPECT_LT(at192.inkBottom, at192.rowPixels - 1);
}
}  // namespace
