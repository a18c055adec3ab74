/*
 * Shows an HTML page in a dialog through the HTML display control, which takes a placeholder
 * control's place, z-order, tab stop, font and id. When that control cannot be made, the
 * placeholder shows the page as plain text instead. PlainTextOfPage walks the page once: it
 * decodes entities, drops comments and the content of title, script and style, and turns the tags
 * in kTagRules into spaces, line breaks, blank lines and list dashes through PlainTextWriter,
 * which collapses runs of whitespace.
 */
#include "DialogPage.h"
#include <cwctype>
#include <string>
#include "DiagLog.h"
#include "MarkletApi.h"
#include "Window.h"

namespace {
// What a tag does to the plain text.
enum class TagEffect { None, Space, LineBreak, Paragraph, ListItem, SkipContent };

struct TagRule {
    const wchar_t* name;
    TagEffect opening;
    TagEffect closing;
};

// Tags not listed, such as b or a, leave no mark but keep their text; each name appears once, so
// at most one rule applies to a tag.
const TagRule kTagRules[] = {
    {L"br", TagEffect::LineBreak, TagEffect::LineBreak},   {L"tr", TagEffect::LineBreak, TagEffect::LineBreak},
    {L"li", TagEffect::ListItem, TagEffect::LineBreak},    {L"td", TagEffect::Space, TagEffect::Space},
    {L"th", TagEffect::Space, TagEffect::Space},           {L"p", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"div", TagEffect::LineBreak, TagEffect::LineBreak},  {L"ul", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"ol", TagEffect::Paragraph, TagEffect::Paragraph},   {L"table", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"h1", TagEffect::Paragraph, TagEffect::Paragraph},   {L"h2", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"h3", TagEffect::Paragraph, TagEffect::Paragraph},   {L"h4", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"h5", TagEffect::Paragraph, TagEffect::Paragraph},   {L"h6", TagEffect::Paragraph, TagEffect::Paragraph},
    {L"title", TagEffect::SkipContent, TagEffect::None},   {L"script", TagEffect::SkipContent, TagEffect::None},
    {L"style", TagEffect::SkipContent, TagEffect::None},
};

// nbsp gives a plain space, which the writer then collapses like any other whitespace.
const struct {
    const wchar_t* name;
    wchar_t character;
} kEntities[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}, {L"nbsp", L' '}};

class PlainTextWriter {
public:
    // Whitespace only marks a pending space. One space is written before the next visible
    // character unless the text is empty or a line has just ended, so "a", two spaces, a newline
    // and "b" become "a b".
    void Character(wchar_t c) {
        if (iswspace(c)) {
            pendingSpace_ = true;
            return;
        }
        if (pendingSpace_ && !text_.empty() && !AtLineStart()) text_ += L' ';
        pendingSpace_ = false;
        text_ += c;
    }
    void Space() { pendingSpace_ = true; }
    // At least `lines` line ends after the text so far (2: an empty line).
    void EndLines(int lines) {
        // Trailing spaces go first, and nothing is added to empty text, so the result never starts
        // with blank lines. Line ends already present count toward the total: after "x\r\n",
        // EndLines(2) adds one more.
        pendingSpace_ = false;
        while (!text_.empty() && text_.back() == L' ') text_.pop_back();
        if (text_.empty()) return;
        int ends = 0;
        for (size_t at = text_.size(); at >= 2 && ends < lines && text_.compare(at - 2, 2, L"\r\n") == 0; at -= 2)
            ++ends;
        for (; ends < lines; ++ends) text_ += L"\r\n";
    }
    std::wstring Finish() {
        // EndLines(0) only trims trailing spaces; the loop then removes every trailing line end.
        EndLines(0);
        while (text_.size() >= 2 && text_.compare(text_.size() - 2, 2, L"\r\n") == 0) text_.resize(text_.size() - 2);
        return text_;
    }

private:
    bool AtLineStart() const { return text_.size() >= 2 && text_.compare(text_.size() - 2, 2, L"\r\n") == 0; }
    std::wstring text_;
    bool pendingSpace_ = false;
};

void Apply(TagEffect effect, PlainTextWriter& writer) {
    switch (effect) {
    case TagEffect::Space: writer.Space(); break;
    case TagEffect::LineBreak: writer.EndLines(1); break;
    case TagEffect::Paragraph: writer.EndLines(2); break;
    case TagEffect::ListItem:
        writer.EndLines(1);
        // The pending space from Space puts one space between the dash and the item's text, giving
        // "- item".
        writer.Character(L'-');
        writer.Space();
        break;
    case TagEffect::None:
    case TagEffect::SkipContent: break;
    }
}

// The entity at `at` (just after '&'); the '&' alone when it is none.
wchar_t DecodeEntity(const wchar_t*& at) {
    // The name must end at a ';' at most 10 characters on; otherwise '&' is returned with `at`
    // unmoved, so the following text is written as it stands.
    const wchar_t* end = wcschr(at, L';');
    if (!end || end - at > 10) return L'&';
    std::wstring name(at, end);
    wchar_t decoded = 0;
    // Numeric forms: "#" then decimal digits, or "#x" then hex digits; only codes from 1 to 0xFFFE
    // are taken.
    if (name.size() > 1 && name[0] == L'#') {
        bool hex = name[1] == L'x' || name[1] == L'X';
        unsigned long code = wcstoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        if (code > 0 && code < 0xFFFF) decoded = static_cast<wchar_t>(code);
    }
    for (const auto& entity : kEntities)
        if (name == entity.name) decoded = entity.character;
    // Unknown names and out-of-range codes keep the '&' and leave `at` unmoved.
    if (!decoded) return L'&';
    at = end + 1;
    return decoded;
}

std::wstring LowerTagName(const wchar_t* at, const wchar_t* end) {
    std::wstring name;
    while (at < end && (iswalnum(*at))) name += static_cast<wchar_t>(towlower(*at++));
    return name;
}
}  // namespace

WString PlainTextOfPage(const wchar_t* page) {
    PlainTextWriter writer;
    // A null page is read as an empty one.
    const wchar_t* at = page ? page : L"";
    while (*at) {
        if (*at == L'&') {
            ++at;
            writer.Character(DecodeEntity(at));
            continue;
        }
        if (*at != L'<') {
            writer.Character(*at++);
            continue;
        }
        if (wcsncmp(at, L"<!--", 4) == 0) {
            const wchar_t* end = wcsstr(at + 4, L"-->");
            // An unclosed comment hides the rest of the page.
            at = end ? end + 3 : at + wcslen(at);
            continue;
        }
        const wchar_t* end = wcschr(at, L'>');
        if (!end) break;  // an unfinished tag at the end shows nothing
        bool closing = at[1] == L'/';
        std::wstring name = LowerTagName(at + (closing ? 2 : 1), end);
        at = end + 1;
        for (const TagRule& rule : kTagRules) {
            if (name != rule.name) continue;
            TagEffect effect = closing ? rule.closing : rule.opening;
            // The content of title, script and style is skipped up to the closing tag, matched
            // without regard to case. `at` is left on that tag so the next pass reads it, and its
            // None effect adds nothing. With no closing tag, the rest of the page is skipped.
            if (effect == TagEffect::SkipContent) {
                std::wstring close = L"</" + name;
                const wchar_t* found = at;
                while (*found && _wcsnicmp(found, close.c_str(), close.size()) != 0) ++found;
                at = found;
            }
            Apply(effect, writer);
        }
    }
    return WString(writer.Finish().c_str());
}

HWND ShowPageInDialog(HWND dialog, int controlId, const wchar_t* page) {
    HWND plain = GetDlgItem(dialog, controlId);
    if (!plain) {
        DiagLog(L"The dialog has no control %d for its page", controlId);
        return nullptr;
    }
    RECT at;
    GetWindowRect(plain, &at);
    // The two POINTs of the RECT are converted together from screen to dialog client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&at), 2);
    DWORD style = WS_CHILD | WS_VISIBLE | (GetWindowLongW(plain, GWL_STYLE) & WS_TABSTOP);
    // The page is passed as the new control's window text.
    HWND html = CreateWindowExW(WS_EX_CLIENTEDGE, MARKLET_CLASS_NAME, page, style, at.left, at.top, at.right - at.left,
                                at.bottom - at.top, dialog, nullptr, Window::Instance(), nullptr);
    if (!html) {
        DiagLog(L"The HTML display control could not be made (error %lu; is MarkletU.dll missing?); the page is shown "
                L"as plain text",
                GetLastError());
        // The placeholder stays, now holding the plain text, and is returned in place of the HTML
        // control.
        SetWindowTextW(plain, PlainTextOfPage(page));
        return plain;
    }
    SendMessageW(html, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    // Placing the new control right after the placeholder in z-order keeps its place in the tab
    // order once the placeholder is gone.
    SetWindowPos(html, plain, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(plain);
    // Taking the placeholder's id lets GetDlgItem(dialog, controlId) find the HTML control
    // afterwards.
    SetWindowLongPtrW(html, GWLP_ID, controlId);
    return html;
}
