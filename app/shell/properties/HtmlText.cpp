#include "HtmlText.h"

namespace {
struct Replacement {
    wchar_t character;
    const wchar_t* entity;
};

// The quotes matter too: a value may land inside an attribute of a user's template.
const Replacement kReplacements[] = {
    {L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}, {L'\'', L"&#39;"},
};

const wchar_t* EntityFor(wchar_t character) {
    for (const Replacement& replacement : kReplacements)
        if (replacement.character == character) return replacement.entity;
    return nullptr;
}
}  // namespace

WString HtmlEscape(const wchar_t* text) {
    WString escaped;
    if (!text) return escaped;
    for (const wchar_t* p = text; *p; ++p) {
        if (const wchar_t* entity = EntityFor(*p)) escaped += entity;
        else escaped += *p;
    }
    return escaped;
}
