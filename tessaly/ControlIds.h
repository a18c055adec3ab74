// Control identifiers of Tessaly's window. Tests find the controls by these.
#pragma once

namespace tessaly {

enum ControlId : int {
    kLabel1 = 101,   // "window handle"
    kText1,          // handle of the target, decimal, read-only
    kLabel2,         // "title text"
    kText2,          // title of the target
    kCommand3,       // applies kText2
    kLabel3,         // "style value"
    kText3,          // style value
    kCommand1,       // applies kText3
    kLabel4,         // "extended style value"
    kText4,          // extended style value
    kCommand2,       // applies kText4
    kImage1,         // the picker icon
    kFrame1,         // "standard styles"
    kList1,          // standard style rows
    kFrame2,         // "extended styles"
    kList2,          // extended style rows
};

// The main window's class name.
constexpr const char kWindowClass[] = "Tessaly";

}  // namespace tessaly
