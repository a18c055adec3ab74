// The HTML pages that describe a window: each comes from a file beside the
// program that the user may edit, else from the program's resources, else a
// fixed line that says it is missing. Read afresh each time, never cached.
#pragma once
#include "WString.h"

enum class HtmlTemplateKind { Properties, TrackTip, WindowInfo };

// The RT_HTML resource of the program, converted from the ANSI code page;
// false (text untouched) when the program has no such resource.
bool LoadHtmlResource(UINT id, WString& text);

WString LoadHtmlTemplate(HtmlTemplateKind kind);
// The same from the files of another folder (tests, tools).
WString LoadHtmlTemplateFrom(HtmlTemplateKind kind, const wchar_t* folder);
// The file name the user replaces the kind with, e.g. "Properties.HTML".
const wchar_t* HtmlTemplateFileName(HtmlTemplateKind kind);
