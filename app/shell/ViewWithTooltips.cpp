#include "ViewWithTooltips.h"
#include <commctrl.h>
#include "ResourceText.h"

namespace {
// Resource strings longer than this are cut, as the tooltip shows one short line.
const int kLongestTooltip = 256;

WString TooltipTextFor(UINT id) {
    if (id == 0) return WString();
    WString text = LoadResourceText(id);
    return text.GetLength() > kLongestTooltip ? WString(text.c_str(), kLongestTooltip) : text;
}

// The 8-bit request has only its fixed buffer: convert as many characters as
// fit beside the terminator (a character may take more than one byte).
void FillNarrowRequest(NMTTDISPINFOA* info, const WString& text) {
    const int room = static_cast<int>(sizeof(info->szText)) - 1;
    int written = 0;
    for (int count = text.GetLength() < room ? text.GetLength() : room; count > 0 && written == 0; --count) {
        written = WideCharToMultiByte(CP_ACP, 0, text.c_str(), count, info->szText, room, nullptr, nullptr);
    }
    info->szText[written] = '\0';
    info->lpszText = info->szText;
}
}  // namespace

UINT TooltipToolId(UINT_PTR idFrom, UINT flags) {
    if (flags & TTF_IDISHWND) return static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(idFrom)));
    return static_cast<UINT>(idFrom);
}

bool CViewWithTooltips::AnswerTooltipRequest(NMHDR* header) {
    if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The wide request's own buffer holds 80 characters; pointing at our
        // copy shows the whole text without writing past it.
        tooltipText_ = TooltipTextFor(TooltipToolId(header->idFrom, info->uFlags));
        info->lpszText = const_cast<wchar_t*>(tooltipText_.c_str());
        return true;
    }
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        FillNarrowRequest(info, TooltipTextFor(TooltipToolId(header->idFrom, info->uFlags)));
        return true;
    }
    return false;
}

LRESULT CViewWithTooltips::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && AnswerTooltipRequest(reinterpret_cast<NMHDR*>(lParam))) return 0;
    return View::HandleMessage(message, wParam, lParam);
}
