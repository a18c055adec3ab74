/*
 * Maps each template kind to a file name, a resource id and a fallback line, and loads a template
 * from the first source that yields one: a text file in the given folder, then the program's HTML
 * resource, then the fixed line. SourceOf is the one lookup every public function here goes
 * through.
 */
#include "HtmlTemplates.h"
#include "StringUtil.h"
#include "TextFile.h"
#include "resource.h"

namespace {
struct TemplateSource {
    HtmlTemplateKind kind;
    const wchar_t* fileName;
    UINT resourceId;
    const wchar_t* fallback;
};

const TemplateSource kSources[] = {
    {HtmlTemplateKind::Properties, L"Properties.HTML", IDR_HTML_PROPERTIES,
     L"<body bgcolor=white>Can't load properties HTML</body>"},
    {HtmlTemplateKind::TrackTip, L"TrackTip.HTML", IDR_HTML_TRACKTIP,
     L"<body bgcolor=white>Can't load tracktip HTML</body>"},
    // The quick info page has never had a message of its own.
    {HtmlTemplateKind::WindowInfo, L"WindowInfo.HTML", IDR_HTML_WINDOWINFO,
     L"<body bgcolor=white>Can't load tracktip HTML</body>"},
};

const TemplateSource& SourceOf(HtmlTemplateKind kind) {
    for (const TemplateSource& source : kSources)
        if (source.kind == kind) return source;
    // A kind missing from the table gets the Properties entry.
    return kSources[0];
}
}  // namespace

bool LoadHtmlResource(UINT id, WString& text) {
    HMODULE program = GetModuleHandleW(nullptr);
    // Resource type 23 is RT_HTML.
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(23));
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return false;
    int size = static_cast<int>(SizeofResource(program, found));
    // An empty resource gives an empty text and still counts as loaded.
    int length = size ? MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0) : 0;
    WString converted;
    if (length > 0) {
        // The resource bytes carry no terminator, so their size is passed, and they are read in
        // the system's ANSI code page.
        MultiByteToWideChar(CP_ACP, 0, bytes, size, converted.GetBuffer(length), length);
        converted.ReleaseBuffer(length);
    }
    text = converted;
    return true;
}

const wchar_t* HtmlTemplateFileName(HtmlTemplateKind kind) { return SourceOf(kind).fileName; }

WString LoadHtmlTemplateFrom(HtmlTemplateKind kind, const wchar_t* folder) {
    const TemplateSource& source = SourceOf(kind);
    WString text;
    // The file is tried first, so an edited copy in the folder takes the place of the built-in
    // page.
    if (ReadTextFile(WString(folder) + L"\\" + source.fileName, text)) return text;
    if (LoadHtmlResource(source.resourceId, text)) return text;
    return source.fallback;
}

WString LoadHtmlTemplate(HtmlTemplateKind kind) { return LoadHtmlTemplateFrom(kind, ModuleDirectory(nullptr)); }
