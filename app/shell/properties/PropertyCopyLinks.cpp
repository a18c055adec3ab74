#include "PropertyCopyLinks.h"
#include "ClassDetailsText.h"
#include "StyleTable.h"
#include "WindowInfo.h"

namespace {
// Pasted text is plain: styles on one line, properties one per line.
const wchar_t kStyleSeparator[] = L" | ";
const wchar_t kPropertySeparator[] = L"\r\n";

struct CopyLink {
    const wchar_t* target;
    WString (*value)(WindowInfo&);
};

const CopyLink kLinks[] = {
    {L"copy-classname", [](WindowInfo& w) { return w.ClassName(); }},
    {L"copy-windowtext", [](WindowInfo& w) { return w.WindowText(); }},
    {L"copy-window-rect", [](WindowInfo& w) { return w.WindowRectText(); }},
    {L"copy-window-size", [](WindowInfo& w) { return w.WindowSizeText(); }},
    {L"copy-client-rect", [](WindowInfo& w) { return w.ClientRectText(); }},
    {L"copy-client-size", [](WindowInfo& w) { return w.ClientSizeText(); }},
    {L"copy-window-style", [](WindowInfo& w) { return FormatWindowStyle(w, kStyleSeparator); }},
    {L"copy-window-style-ex", [](WindowInfo& w) { return FormatWindowExStyle(w, kStyleSeparator); }},
    {L"copy-window-owner-module", [](WindowInfo& w) { return w.OwnerModule(); }},
    {L"copy-window-id", [](WindowInfo& w) { return w.WindowIdText(); }},
    {L"copy-window-properties", [](WindowInfo& w) { return w.PropertiesText(kPropertySeparator); }},
    // Copied as the page shows it, line breaks and all.
    {L"copy-window-class-specific", [](WindowInfo& w) { return ClassSpecificText(w.Window()); }},
};
}  // namespace

bool CopyTextForLink(const wchar_t* target, WindowInfo& window, WString& text) {
    for (const CopyLink& link : kLinks) {
        if (lstrcmpW(link.target, target) != 0) continue;
        text = link.value(window);
        return true;
    }
    return false;
}
