/*
 * Builds a small HTML body with the window's class name and rectangle text; the template argument
 * is not used.
 */
#include "WindowDescriptions.h"
#include "WindowInfo.h"

WString DescribeWindowHtml(DescriptionTemplate, HWND window) {
    WindowInfo info(window);
    return WString::Formatted(L"<body bgcolor=white>%s<br>%s</body>", info.ClassName().c_str(),
                              info.WindowRectText().c_str());
}
