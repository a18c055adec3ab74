/*
 * Builds windows and controls from ControlSpec tables given in twips, converted to pixels with
 * MulDiv at the window's DPI. CreateControls stores each control's table row in GWLP_USERDATA.
 * FitControlsToDpi later uses that row to place and refont the same controls, so both calls must
 * be given the same table in the same order. Headings use a small per-DPI cache of bold Arial
 * fonts, and every other control uses SharedGuiFontForDpi. The remaining helpers wrap dialog-item
 * calls over the controls that hold the settings.
 */
#include "Layout.h"

#include <commctrl.h>

#include <vector>

namespace {

const int kTwipsPerInch = 1440;

// The heading font for a DPI, made once for each of the few DPIs a session shows.
HFONT HeadingFont(UINT dpi) {
    // Four slots are filled in order, and a fifth distinct DPI gets the shared GUI font instead. A
    // failed CreateFontA stores null, so that DPI also falls back without retrying. None of these
    // fonts is deleted here.
    static struct {
        UINT dpi;
        HFONT font;
    } made[4] = {};
    for (auto& entry : made) {
        if (entry.dpi == dpi) return entry.font ? entry.font : SharedGuiFontForDpi(dpi);
        if (entry.dpi) continue;
        entry.dpi = dpi;
        // A negative height asks for the character height. 330 twips is MulDiv(330, 96, 1440) = 22
        // pixels at 96 DPI and 33 at 144 DPI.
        entry.font = CreateFontA(-TwipsToPixels(330, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                 "Arial");
        return entry.font ? entry.font : SharedGuiFontForDpi(dpi);
    }
    return SharedGuiFontForDpi(dpi);
}

HFONT FontOf(ControlKind kind, UINT dpi) {
    return kind == ControlKind::Heading ? HeadingFont(dpi) : SharedGuiFontForDpi(dpi);
}

struct KindTraits {
    const char* windowClass;
    DWORD style;
};

KindTraits TraitsOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return {"STATIC", SS_LEFT};
    // A heading is the same static as a label; only its font, chosen in FontOf, differs.
    case ControlKind::Heading: return {"STATIC", SS_LEFT};
    // SS_NOTIFY makes the static report clicks to its parent.
    case ControlKind::Link: return {"STATIC", SS_LEFT | SS_NOTIFY};
    case ControlKind::Frame: return {"BUTTON", BS_GROUPBOX};
    case ControlKind::List: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Check: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    // Not an auto radio button: its checked state changes only through code such as
    // CheckDlgButton.
    case ControlKind::Option: return {"BUTTON", BS_RADIOBUTTON};
    case ControlKind::Text: return {"EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
    // Without WS_TABSTOP, and created without WS_VISIBLE in CreateControls, it takes neither focus
    // nor clicks from the user.
    case ControlKind::HiddenButton: return {"BUTTON", BS_PUSHBUTTON};
    }
    // Fallback for a value outside the enum.
    return {"STATIC", 0};
}

HWND TooltipOf(HWND parent) {
    HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                   parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    // 4800 twips is 320 pixels at 96 DPI; longer tips wrap at that width.
    if (tooltip) SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, TwipsToPixels(4800, DpiForWindow(parent)));
    return tooltip;
}

void AddTip(HWND tooltip, HWND parent, HWND control, const char* tip) {
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_IDISHWND makes uId the control's handle. TTF_SUBCLASS lets the tooltip watch the
    // control's mouse messages itself, so the parent never has to relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = parent;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    // The tooltip keeps this pointer, so the text must outlive the tool, as the string literals in
    // the control tables do.
    info.lpszText = const_cast<char*>(tip);
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

// MulDiv rounds its result; for example, 1440 twips at 120 DPI is 120 pixels.
int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }

HWND CreateTwipsWindow(const char* className, const char* title, DWORD style, int widthTwips, int heightTwips,
                       HMENU menu, LPVOID param) {
    // Made at the session's DPI; a window that opens on a monitor of another
    // DPI is told with WM_DPICHANGED and fits itself (FitControlsToDpi).
    UINT dpi = SystemDpi();
    // This is the client size; AdjustWindowRect grows it to the outer size for the given style and
    // menu.
    RECT frame = {0, 0, TwipsToPixels(widthTwips, dpi), TwipsToPixels(heightTwips, dpi)};
    AdjustWindowRect(&frame, style, menu != nullptr);
    return CreateWindowExA(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, menu, GetModuleHandleA(nullptr), param);
}

void CreateControls(HWND parent, const ControlSpec* entries, size_t count) {
    // One tooltip is made per call, shared by every control in this table.
    HWND tooltip = TooltipOf(parent);
    UINT dpi = DpiForWindow(parent);
    for (size_t i = 0; i < count; ++i) {
        const ControlSpec& entry = entries[i];
        KindTraits traits = TraitsOf(entry.kind);
        // HiddenButton is the only kind created without WS_VISIBLE.
        DWORD visible = entry.kind == ControlKind::HiddenButton ? 0 : WS_VISIBLE;
        HWND control = CreateWindowExA(0, traits.windowClass, entry.caption, WS_CHILD | visible | traits.style,
                                       TwipsToPixels(entry.left, dpi), TwipsToPixels(entry.top, dpi),
                                       TwipsToPixels(entry.width, dpi), TwipsToPixels(entry.height, dpi), parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)),
                                       GetModuleHandleA(nullptr), nullptr);
        // A control that fails to be created is skipped, and the rest of the table is still built.
        if (!control) continue;
        // Which table row made the control, for FitControlsToDpi (headings share the id -1).
        SetWindowLongPtrA(control, GWLP_USERDATA, static_cast<LONG_PTR>(i + 1));
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry.kind, dpi)), FALSE);
        if (entry.tip && tooltip) AddTip(tooltip, parent, control, entry.tip);
    }
}

void FitControlsToDpi(HWND parent, const ControlSpec* entries, size_t count, LPARAM suggested) {
    // The window moves first, so that DpiForWindow then reads the new DPI.
    MoveToSuggestedRect(parent, suggested);
    UINT dpi = DpiForWindow(parent);
    for (HWND control = GetWindow(parent, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        // Children with userdata 0, or with a row past count, were not made from this table and
        // are left alone.
        size_t row = static_cast<size_t>(GetWindowLongPtrA(control, GWLP_USERDATA));
        if (row == 0 || row > count) continue;
        const ControlSpec& entry = entries[row - 1];
        SetWindowPos(control, nullptr, TwipsToPixels(entry.left, dpi), TwipsToPixels(entry.top, dpi),
                     TwipsToPixels(entry.width, dpi), TwipsToPixels(entry.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        // TRUE redraws the control at once with the new font, unlike the FALSE used at creation.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry.kind, dpi)), TRUE);
    }
}

void FillLists(HWND parent, const ListSpec* lists, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        HWND list = GetDlgItem(parent, lists[i].id);
        for (size_t item = 0; item < lists[i].count; ++item)
            SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lists[i].items[item]));
        // An initial index of -1 leaves the list with no selection.
        SendMessageA(list, CB_SETCURSEL, lists[i].initial, 0);
    }
}

void RegisterWindowClass(const char* className, WNDPROC procedure, HICON icon) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system color index plus one stands in for a brush handle.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    // The result is not checked. Registering an already registered name fails and leaves the
    // existing class, along with its procedure, in place.
    RegisterClassExA(&windowClass);
}

HWND CreateHiddenWindow(const char* className, const char* title, WNDPROC procedure) {
    RegisterWindowClass(className, procedure, nullptr);
    // A zero-sized, ordinary top-level window that is never shown.
    return CreateWindowExA(0, className, title, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

std::string ControlText(HWND parent, int id) {
    HWND control = GetDlgItem(parent, id);
    int length = GetWindowTextLengthA(control);
    // One extra byte for the terminator; an empty control gives a one-byte buffer and returns "".
    std::vector<char> text(static_cast<size_t>(length) + 1);
    GetWindowTextA(control, text.data(), length + 1);
    return std::string(text.data());
}

void SetControlText(HWND parent, int id, const std::string& text) { SetDlgItemTextA(parent, id, text.c_str()); }

bool IsTicked(HWND parent, int id) { return IsDlgButtonChecked(parent, id) == BST_CHECKED; }

void SetTicked(HWND parent, int id, bool ticked) { CheckDlgButton(parent, id, ticked ? BST_CHECKED : BST_UNCHECKED); }

void EnableControl(HWND parent, int id, bool enabled) { EnableWindow(GetDlgItem(parent, id), enabled); }

bool SelectListItem(HWND parent, int id, const std::string& text) {
    HWND list = GetDlgItem(parent, id);
    int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        char itemText[64] = "";
        // The buffer holds 63 characters plus the terminator, so items of 64 or more characters
        // are skipped and can never match.
        if (SendMessageA(list, CB_GETLBTEXTLEN, item, 0) >= static_cast<LRESULT>(sizeof itemText)) continue;
        SendMessageA(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(itemText));
        // Exact, case-sensitive comparison.
        if (text == itemText) {
            SendMessageA(list, CB_SETCURSEL, item, 0);
            return true;
        }
    }
    return false;
}

int SelectedIndex(HWND parent, int id) {
    // Returns CB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendDlgItemMessageA(parent, id, CB_GETCURSEL, 0, 0));
}

void AppendToText(HWND parent, int id, const std::string& addition) {
    // The whole text is read and rewritten on each append.
    SetControlText(parent, id, ControlText(parent, id) + addition);
    HWND text = GetDlgItem(parent, id);
    int end = GetWindowTextLengthA(text);
    // Equal start and end put the caret at the end with nothing selected.
    SendMessageA(text, EM_SETSEL, end, end);
    SetFocus(text);
}
