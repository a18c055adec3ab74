// WM_COMMAND and WM_NOTIFY arrive at the parent of the control that sends
// them; their codes are named in terms of that control's class.
#include <windows.h>
#include <commctrl.h>
#include "GenericHandlers.h"
#include "NotifyCodes.h"
#include "classes/NotifyDetails.h"

namespace {
// A menu or accelerator command has no control.
WString SenderClass(ULONG_PTR control) {
    if (!control) return WString();
    WindowInfo sender(reinterpret_cast<HWND>(control));
    return sender.ClassName();
}
}  // namespace

void DecodeCommand(DecodedMessage& message) {
    int code = static_cast<short>(HIWORD(message.wParam));
    WString className = SenderClass(message.lParam);
    const wchar_t* unknown = nullptr;
    if (const wchar_t* line = CommandCodeLine(className.c_str(), code, &unknown)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(unknown ? unknown : L"Code: %d", code);
    }
    message.AddFormattedLine(L"Control ID: %d", LOWORD(message.wParam));
    message.AddFormattedLine(L"Control HWND: 0x%08x", static_cast<unsigned>(message.lParam));
}

void DecodeNotify(DecodedMessage& message) {
    NMHDR header;
    message.AddFormattedLine(L"Control ID: %d", static_cast<int>(message.wParam));
    if (!message.ReadParam(message.lParam, header, L"NMHDR")) return;
    message.AddFormattedLine(L"From Hwnd: 0x%08x", HandleBits(header.hwndFrom));
    message.AddFormattedLine(L"From ID: 0x%08x", static_cast<unsigned>(header.idFrom));
    if (const wchar_t* line = NotifyCodeLine(header.code)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(L"Code: 0x%08x", header.code);
    }
    AddNotifyDetailLines(message, SenderClass(reinterpret_cast<ULONG_PTR>(header.hwndFrom)).c_str(), header.code);
}
