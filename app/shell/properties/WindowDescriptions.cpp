#include "WindowDescriptions.h"
#include "FillWindowTemplate.h"
#include "HtmlTemplates.h"

WString DescribeWindowHtml(DescriptionTemplate kind, HWND window) {
    WString html = LoadHtmlTemplate(kind == kTrackTipTemplate ? HtmlTemplateKind::TrackTip : HtmlTemplateKind::WindowInfo);
    FillWindowTemplate(html, window, L"<br>");
    return html;
}
