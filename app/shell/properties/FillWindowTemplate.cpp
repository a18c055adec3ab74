#include "FillWindowTemplate.h"
#include "ClassDetailsText.h"
#include "HtmlText.h"
#include "StyleTable.h"
#include "WindowInfo.h"

namespace {
const wchar_t kPropertySeparator[] = L"<BR>";
// Lists are joined with this mark first, escaped, and only then given their
// markup separator, which therefore survives the escaping.
const wchar_t kListMark[] = L"\x1";

struct Describer {
    WindowInfo info;
    const wchar_t* styleSeparator;

    WString EscapedList(const WString& joined, const wchar_t* separator) {
        WString text = HtmlEscape(joined);
        text.Replace(kListMark, separator);
        return text;
    }
};

struct Placeholder {
    const wchar_t* name;
    WString (*value)(Describer&);
};

const Placeholder kPlaceholders[] = {
    {L"$window-classname$", [](Describer& d) { return HtmlEscape(d.info.ClassName()); }},
    {L"$window-text$", [](Describer& d) { return HtmlEscape(d.info.WindowText()); }},
    {L"$window-hwndld$", [](Describer& d) { return d.info.HandleText(); }},
    {L"$window-rect$", [](Describer& d) { return d.info.WindowRectText(); }},
    {L"$window-size$", [](Describer& d) { return d.info.WindowSizeText(); }},
    {L"$window-client-rect$", [](Describer& d) { return d.info.ClientRectText(); }},
    {L"$window-client-size$", [](Describer& d) { return d.info.ClientSizeText(); }},
    {L"$window-style$",
     [](Describer& d) { return d.EscapedList(FormatWindowStyle(d.info, kListMark), d.styleSeparator); }},
    {L"$window-style-ex$",
     [](Describer& d) { return d.EscapedList(FormatWindowExStyle(d.info, kListMark), d.styleSeparator); }},
    {L"$window-owner-module$", [](Describer& d) { return HtmlEscape(d.info.OwnerModule()); }},
    {L"$window-id$", [](Describer& d) { return d.info.WindowIdText(); }},
    {L"$window-properties$",
     [](Describer& d) { return d.EscapedList(d.info.PropertiesText(kListMark), kPropertySeparator); }},
    {L"$window-class-specific$", [](Describer& d) { return ClassSpecificText(d.info.Window()); }},
};

const Placeholder* PlaceholderAt(const wchar_t* position) {
    for (const Placeholder& placeholder : kPlaceholders)
        if (wcsncmp(position, placeholder.name, wcslen(placeholder.name)) == 0) return &placeholder;
    return nullptr;
}
}  // namespace

// One pass over the template: a value is never searched for placeholders
// itself, so a window titled "$window-owner-module$" shows that title. Each
// value is asked for once, and only when the template uses it (the quick
// info bar fills its page on every tick).
void FillWindowTemplate(WString& text, HWND window, const wchar_t* styleSeparator) {
    Describer describer{WindowInfo(window), styleSeparator};
    WString values[sizeof kPlaceholders / sizeof kPlaceholders[0]];
    bool known[sizeof kPlaceholders / sizeof kPlaceholders[0]] = {};
    WString filled;
    const wchar_t* p = text.c_str();
    while (*p) {
        const wchar_t* dollar = wcschr(p, L'$');
        if (!dollar) {
            filled += p;
            break;
        }
        filled.Append(p, static_cast<int>(dollar - p));
        const Placeholder* placeholder = PlaceholderAt(dollar);
        if (!placeholder) {
            filled += L'$';
            p = dollar + 1;
            continue;
        }
        size_t index = placeholder - kPlaceholders;
        if (!known[index]) {
            values[index] = placeholder->value(describer);
            known[index] = true;
        }
        filled += values[index];
        p = dollar + wcslen(placeholder->name);
    }
    text = filled;
}
