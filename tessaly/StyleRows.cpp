/*
 * Defines the row tables behind the two check-box lists, each row pairing a style name with its
 * mask. A row's index in its list is its index here, and the window uses that index to find the
 * mask to show or toggle.
 */
#include "StyleRows.h"

namespace tessaly {
namespace {

// WS_CAPTION is two bits (0x00C00000), so its row shows ticked when either bit is set.
const StyleRow kStandard[] = {
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
};

// Rows are not in bit order, and the list shows them in this order: row 3 is WS_EX_TOOLWINDOW and
// row 15 is WS_EX_DLGMODALFRAME. WS_EX_LEFT has mask 0, so it never shows ticked and toggling it
// writes nothing.
const StyleRow kExtended[] = {
    {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_TRANSPARENT", 0x00000020},
    {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TOOLWINDOW", 0x00000080},
    {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_RTLREADING", 0x00002000},
    {"WS_EX_RIGHT", 0x00001000},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004},
    {"WS_EX_NOINHERITLAYOUT", 0x00100000},
    {"WS_EX_NOACTIVATE", 0x08000000},
    {"WS_EX_MDICHILD", 0x00000040},
    {"WS_EX_LEFTSCROLLBAR", 0x00004000},
    {"WS_EX_LEFT", 0x00000000},
    {"WS_EX_LAYOUTRTL", 0x00400000},
    {"WS_EX_LAYERED", 0x00080000},
    {"WS_EX_DLGMODALFRAME", 0x00000001},
    {"WS_EX_CONTROLPARENT", 0x00010000},
    {"WS_EX_CONTEXTHELP", 0x00000400},
    {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_APPWINDOW", 0x00040000},
    {"WS_EX_ACCEPTFILES", 0x00000010},
};

}  // namespace

const StyleRowTable kStandardStyleRows = {kStandard, sizeof kStandard / sizeof kStandard[0]};
const StyleRowTable kExtendedStyleRows = {kExtended, sizeof kExtended / sizeof kExtended[0]};

}  // namespace tessaly
