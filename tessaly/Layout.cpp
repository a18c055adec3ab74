#include "Layout.h"
#include "ControlIds.h"
#include "Dpi.h"
#include "res/resource.h"

namespace tessaly {
namespace {

constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFrame = BS_GROUPBOX;
constexpr DWORD kList = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                        WS_TABSTOP;
// The picture is not a hit-test target, so presses on it reach the window itself.
constexpr DWORD kPicture = SS_ICON | SS_REALSIZECONTROL | SS_CENTERIMAGE;

// Labels are given no width of their own; they reach to the fields beside them.
// Lists sit inside their frames, 120 twips from the left and 240 from the top;
// each comes before its frame so that it lies above it.
const ControlSpec kSpecs[] = {
    {kLabel1, "Static", kLabel, 0, IDS_WINDOW_HANDLE, 360, 240, 840, 255, FontKind::kSong},
    {kText1, "Edit", kField | ES_READONLY, WS_EX_CLIENTEDGE, 0, 1200, 240, 4095, 270, FontKind::kTahoma},
    {kLabel2, "Static", kLabel, 0, IDS_TITLE_TEXT, 360, 600, 840, 255, FontKind::kSong},
    {kText2, "Edit", kField, WS_EX_CLIENTEDGE, 0, 1200, 600, 4095, 270, FontKind::kTahoma},
    {kCommand3, "Button", kButton, 0, IDS_SET, 5400, 600, 855, 255, FontKind::kSong},
    {kLabel3, "Static", kLabel, 0, IDS_STYLE_VALUE, 480, 960, 720, 255, FontKind::kTahoma},
    {kText3, "Edit", kField, WS_EX_CLIENTEDGE, 0, 1200, 960, 4095, 270, FontKind::kTahoma},
    {kCommand1, "Button", kButton, 0, IDS_SET, 5400, 960, 855, 255, FontKind::kSong},
    {kLabel4, "Static", kLabel, 0, IDS_EXSTYLE_VALUE, 360, 1320, 840, 255, FontKind::kTahoma},
    {kText4, "Edit", kField, WS_EX_CLIENTEDGE, 0, 1200, 1320, 4095, 270, FontKind::kTahoma},
    {kCommand2, "Button", kButton, 0, IDS_SET, 5400, 1320, 855, 255, FontKind::kSong},
    {kImage1, "Static", kPicture, 0, 0, 5400, 0, 525, 525, FontKind::kTahoma},
    {kList1, "ListBox", kList, WS_EX_CLIENTEDGE, 0, 240 + 120, 1680 + 240, 2655, 2670, FontKind::kTahoma},
    {kFrame1, "Button", kFrame, 0, IDS_STANDARD_STYLES, 240, 1680, 2895, 3255, FontKind::kSong},
    {kList2, "ListBox", kList, WS_EX_CLIENTEDGE, 0, 3240 + 120, 1680 + 240, 2775, 2670, FontKind::kTahoma},
    {kFrame2, "Button", kFrame, 0, IDS_EXTENDED_STYLES, 3240, 1680, 3015, 3255, FontKind::kSong},
};

}  // namespace

const ControlTable kControls = {kSpecs, sizeof kSpecs / sizeof kSpecs[0]};

ScreenScale CurrentScreenScale() {
    int dpi = static_cast<int>(SystemDpi());
    return {dpi, dpi};
}

ScreenScale WindowScale(HWND window) {
    int dpi = static_cast<int>(DpiForWindow(window));
    return {dpi, dpi};
}

}  // namespace tessaly
