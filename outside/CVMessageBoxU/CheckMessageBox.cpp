// The box itself: an in-memory dialog whose controls are laid out from the
// measured text when it opens.
#include "CheckMessageBoxApi.h"
#include "DiagLog.h"
#include "DialogTemplate.h"
#include <algorithm>

namespace {
// These ids sit well above the button ids IDOK to IDNO, so the WM_COMMAND handler in BoxProc can
// tell the check box apart from any button.
const WORD kIconId = 200, kTextId = 201, kCheckId = 202;
// Predefined class atoms are written into each item template in place of a class name.
const WORD kButtonAtom = 0x0080, kStaticAtom = 0x0082;

// Maps one MessageBox button type to its ids, in the order they appear on screen from left to
// right.
struct ButtonSet {
    UINT type;
    int ids[3];  // 0 ends a shorter set
};

// A set's position in `ids` is also the index that MB_DEFBUTTONn picks. Type values not listed
// here fall back to a lone OK in ButtonsOf.
const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

struct ButtonLabel {
    int id;
    const wchar_t* text;
};

// The & marks make a key answer its button directly, so 'Y' presses Yes. OK and Cancel have no
// mark and are reached with Enter and Escape.
const ButtonLabel kButtonLabels[] = {
    {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"},
    {IDIGNORE, L"&Ignore"}, {IDYES, L"&Yes"}, {IDNO, L"&No"},
};

struct IconChoice {
    UINT flag;
    const wchar_t* icon;
};

// Matched against the whole icon field, so a field that equals none of these gives no icon, and
// the text then starts at the left margin.
const IconChoice kIcons[] = {
    {MB_ICONHAND, IDI_HAND}, {MB_ICONQUESTION, IDI_QUESTION},
    {MB_ICONEXCLAMATION, IDI_EXCLAMATION}, {MB_ICONASTERISK, IDI_ASTERISK},
};

// Returns "?" only for an id missing from kButtonLabels. The ids from ButtonsOf all have a label.
const wchar_t* LabelOf(int id) {
    for (const ButtonLabel& label : kButtonLabels)
        if (label.id == id) return label.text;
    return L"?";
}

// Passed by address as the dialog's init parameter and kept in DWLP_USER. It lives on
// CheckMessageBox's stack until the modal loop returns, and BoxProc writes the final tick back
// into `checked`.
struct BoxState {
    const wchar_t* text;
    UINT type;
    std::vector<int> buttons;
    // Index into `buttons`; CheckMessageBox clamps it before the dialog is built.
    int defaultIndex;
    BOOL checked;
    HICON icon;
};

// Drops the zero slots, so MB_YESNO yields {IDYES, IDNO}. The result is never empty, which
// DismissAnswer relies on.
std::vector<int> ButtonsOf(UINT type) {
    for (const ButtonSet& set : kButtonSets) {
        if (set.type != (type & MB_TYPEMASK)) continue;
        std::vector<int> ids;
        for (int id : set.ids)
            if (id) ids.push_back(id);
        return ids;
    }
    DiagLog(L"CheckMessageBox: unknown button set 0x%x, showing OK", type & MB_TYPEMASK);
    return {IDOK};
}

// Loads the shared system icon, using a null instance.
HICON IconOf(UINT type) {
    for (const IconChoice& choice : kIcons)
        if ((type & MB_ICONMASK) == choice.flag) return LoadIconW(nullptr, choice.icon);
    return nullptr;
}

// The answer to Escape and the close box: the most careful button of the set.
int DismissAnswer(const std::vector<int>& buttons) {
    // The first of Cancel, No, OK that the set contains wins. For {IDABORT, IDRETRY, IDIGNORE}
    // none is present, so the last button, IDIGNORE, answers.
    for (int preferred : {IDCANCEL, IDNO, IDOK})
        if (std::find(buttons.begin(), buttons.end(), preferred) != buttons.end()) return preferred;
    return buttons.back();
}

// Converts dialog units to pixels through the dialog's own font, so the margins and button size
// scale with it.
SIZE DialogUnits(HWND dialog, int x, int y) {
    RECT r = {0, 0, x, y};
    MapDialogRect(dialog, &r);
    return {r.right, r.bottom};
}

// Selects the control's font into its DC so the size matches what the control draws. With
// DT_CALCRECT, text wider than `maxWidth` wraps, and the returned height grows to fit it.
SIZE MeasureText(HWND control, const wchar_t* text, int maxWidth, UINT format) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r = {0, 0, maxWidth, 0};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right, r.bottom};
}

// Nothing is repainted here, because LayOut runs before the dialog is shown.
void Place(HWND dialog, int id, int x, int y, int width, int height) {
    MoveWindow(GetDlgItem(dialog, id), x, y, width, height, FALSE);
}

// Icon and text on top, the check box under them, the buttons centred below.
void LayOut(HWND dialog, const BoxState& state) {
    SIZE margin = DialogUnits(dialog, 7, 7);
    SIZE button = DialogUnits(dialog, 50, 14);
    SIZE gap = DialogUnits(dialog, 4, 4);
    int iconSize = state.icon ? GetSystemMetrics(SM_CXICON) : 0;
    // With an icon, the text starts after margin, icon, margin; without one, it starts after a
    // single margin.
    int textLeft = margin.cx + (iconSize ? iconSize + margin.cx : 0);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The text wraps at half the screen width, but never narrower than 200 pixels.
    SIZE text = MeasureText(GetDlgItem(dialog, kTextId), state.text, std::max(200, screenWidth / 2), 0);
    wchar_t checkText[512];
    GetDlgItemTextW(dialog, kCheckId, checkText, 512);
    SIZE check = MeasureText(GetDlgItem(dialog, kCheckId), checkText, screenWidth / 2, DT_SINGLELINE);
    // The check box's width covers its label plus the box glyph and two gaps. Its height covers at
    // least the glyph, plus 2 pixels.
    check.cx += GetSystemMetrics(SM_CXMENUCHECK) + gap.cx * 2;
    check.cy = std::max<LONG>(check.cy, GetSystemMetrics(SM_CYMENUCHECK)) + 2;

    int count = static_cast<int>(state.buttons.size());
    int buttonsWidth = count * button.cx + (count - 1) * gap.cx;
    // The client width is the widest of the three rows plus a right margin. For example, 2 buttons
    // of 75 pixels with a 6-pixel gap give a row of 156.
    int contentWidth = std::max({textLeft + text.cx, margin.cx + check.cx, margin.cx + buttonsWidth}) + margin.cx;
    int textHeight = std::max<int>(text.cy, iconSize);
    Place(dialog, kIconId, margin.cx, margin.cy, iconSize, iconSize);
    // When the icon is taller than the text, the text is centred against it.
    Place(dialog, kTextId, textLeft, margin.cy + (textHeight - text.cy) / 2, text.cx, text.cy);
    int y = margin.cy + textHeight + margin.cy;
    Place(dialog, kCheckId, margin.cx, y, check.cx, check.cy);
    y += check.cy + margin.cy;
    // Centres the button row. With a content width of 300 and buttons 180 wide, the row starts at
    // x 60.
    int x = (contentWidth - buttonsWidth) / 2;
    for (int id : state.buttons) {
        Place(dialog, id, x, y, button.cx, button.cy);
        x += button.cx + gap.cx;
    }
    // Turns the needed client size into a frame size using the dialog's styles.
    RECT frame = {0, 0, contentWidth, y + button.cy + margin.cy};
    AdjustWindowRectEx(&frame, GetWindowLongW(dialog, GWL_STYLE), FALSE, GetWindowLongW(dialog, GWL_EXSTYLE));
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area;
    HWND owner = GetWindow(dialog, GW_OWNER);
    // Centres the box on the owner's window rectangle, or on the work area when there is no owner
    // or its rectangle cannot be read.
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    SetWindowPos(dialog, HWND_TOP, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer. Messages handled before that fall through to
    // return FALSE.
    auto state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<BoxState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(state->icon), 0);
        CheckDlgButton(dialog, kCheckId, state->checked ? BST_CHECKED : BST_UNCHECKED);
        // Safe to index because CheckMessageBox clamped defaultIndex to the set's size.
        int defaultId = state->buttons[state->defaultIndex];
        SendMessageW(dialog, DM_SETDEFID, defaultId, 0);
        LayOut(dialog, *state);
        SetForegroundWindow(dialog);
        // Because focus is placed here, WM_INITDIALOG returns FALSE so the dialog manager does not
        // move it.
        SetFocus(GetDlgItem(dialog, defaultId));
        return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Clicks on the auto check box only toggle it and leave the box open. Escape and the close
        // box arrive as IDCANCEL with a zero high word, which equals BN_CLICKED, so they pass this
        // test.
        if (id == kCheckId || HIWORD(wParam) != BN_CLICKED) return FALSE;
        // Read on every ending, so the tick is reported whichever button closes the box.
        state->checked = IsDlgButtonChecked(dialog, kCheckId) == BST_CHECKED;
        bool known = std::find(state->buttons.begin(), state->buttons.end(), id) != state->buttons.end();
        // Any id outside the set, such as IDCANCEL in a Yes/No box, is answered by DismissAnswer,
        // which gives IDNO in that case.
        EndDialog(dialog, known ? id : DismissAnswer(state->buttons));
        return TRUE;
    }
    }
    return FALSE;
}

// Every control starts at zero size, and LayOut places them in WM_INITDIALOG. The order added here
// (icon, text, check box, buttons) is also the tab order.
DialogTemplate BuildTemplate(const wchar_t* caption, const wchar_t* text, const wchar_t* checkText,
                             const BoxState& state) {
    DialogTemplate dialog(DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU, caption, 8,
                          L"MS Shell Dlg");
    dialog.AddControl(kStaticAtom, kIconId, SS_ICON, L"");
    dialog.AddControl(kStaticAtom, kTextId, SS_LEFT | SS_NOPREFIX, text);
    dialog.AddControl(kButtonAtom, kCheckId, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, checkText);
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        // Only the button at defaultIndex is drawn as the default push button.
        DWORD style = (int(i) == state.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
        // The first button starts a new group, separate from the check box's group.
        if (i == 0) style |= WS_GROUP;
        dialog.AddControl(kButtonAtom, static_cast<WORD>(state.buttons[i]), style, LabelOf(state.buttons[i]));
    }
    return dialog;
}
}  // namespace

CVMB_API int __cdecl CheckMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                     const wchar_t* checkText, BOOL* checked) {
    HMODULE self = nullptr;
    // Finds the DLL's own module from a function address without taking a reference. It is used
    // for log binding and as the template's instance.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CheckMessageBox), &self);
    DiagLogBindBeside(self);
    if (owner && !IsWindow(owner)) {
        DiagLog(L"CheckMessageBox: owner %p is not a window; showing the box without one", owner);
        owner = nullptr;
    }
    // A null text is shown as empty. The check box starts from the caller's value, or unticked
    // when `checked` is null.
    BoxState state = {text ? text : L"", type, ButtonsOf(type), 0, checked ? *checked : FALSE, IconOf(type)};
    // The default field shifted right by 8 gives a zero-based index: MB_DEFBUTTON2 gives 1.
    // MB_DEFBUTTON3 in a two-button set is out of range and falls back to 0 on the next line.
    int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    state.defaultIndex = defaultIndex < int(state.buttons.size()) ? defaultIndex : 0;
    DialogTemplate dialog = BuildTemplate(caption ? caption : L"", state.text,
                                          checkText ? checkText : L"Don't show this again", state);
    // Beeps only when an icon is shown, passing the icon bits as the sound type.
    if (state.icon) MessageBeep(type & MB_ICONMASK);
    INT_PTR answer = DialogBoxIndirectParamW(self, dialog.Get(), owner, BoxProc, reinterpret_cast<LPARAM>(&state));
    // Every button id is positive, so a result of 0 or below means the dialog was never shown.
    if (answer <= 0) {
        DiagLog(L"CheckMessageBox: the box could not be shown (error %lu)", GetLastError());
        return 0;
    }
    // `checked` is written only after the box was actually shown.
    if (checked) *checked = state.checked;
    return static_cast<int>(answer);
}
