#include "ToolBar.h"
#include <commctrl.h>

namespace {
struct ToolBarResourceHeader {
    DWORD width;
    DWORD height;
    DWORD count;
};
}  // namespace

bool ReadToolBarResource(HMODULE module, LPCWSTR name, SIZE& buttonSize, std::vector<UINT>& commands) {
    HRSRC found = FindResourceW(module, name, ToolBarResourceType());
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* header = loaded ? static_cast<const ToolBarResourceHeader*>(LockResource(loaded)) : nullptr;
    DWORD size = found ? SizeofResource(module, found) : 0;
    if (!header || size < sizeof *header || (size - sizeof *header) / sizeof(DWORD) < header->count) return false;
    buttonSize = {static_cast<LONG>(header->width), static_cast<LONG>(header->height)};
    const DWORD* ids = reinterpret_cast<const DWORD*>(header + 1);
    commands.assign(ids, ids + header->count);
    return true;
}

bool ToolBar::LoadButtons(UINT resourceId, SIZE& buttonSize) {
    return ReadToolBarResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), buttonSize, commands_);
}

bool ToolBar::Create(HWND parent, UINT resourceId, UINT controlId) {
    SIZE buttonSize;
    if (!LoadButtons(resourceId, buttonSize)) return false;
    hwnd_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                                CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(buttonSize.cx, buttonSize.cy));
    int images = 0;
    for (UINT id : commands_) images += id != 0;
    TBADDBITMAP bitmap = {GetModuleHandleW(nullptr), resourceId};
    SendMessageW(hwnd_, TB_ADDBITMAP, images, reinterpret_cast<LPARAM>(&bitmap));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT id : commands_) {
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(id);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = id ? BTNS_BUTTON : BTNS_SEP;
        button.iBitmap = id ? image++ : 6;
        buttons.push_back(button);
    }
    SendMessageW(hwnd_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
    return true;
}

int ToolBar::Height() const {
    if (!IsVisible()) return 0;
    RECT item = {};
    SendMessageW(hwnd_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    return item.bottom - item.top + 6;
}

int ToolBar::PlaceOnTop(int width) const {
    if (!hwnd_) return 0;
    SIZE most = {};
    SendMessageW(hwnd_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&most));
    int height = most.cy + 2;
    MoveWindow(hwnd_, 0, 0, width, height, TRUE);
    return height;
}

void ToolBar::ApplyEach(const std::function<bool(CommandState&)>& update) {
    for (UINT id : commands_) {
        if (!id) continue;
        CommandState state;
        state.id = id;
        if (update(state)) Apply(state);
    }
}

void ToolBar::Apply(const CommandState& state) {
    SendMessageW(hwnd_, TB_ENABLEBUTTON, state.id, MAKELONG(state.enabled, 0));
    SendMessageW(hwnd_, TB_CHECKBUTTON, state.id, MAKELONG(state.checked, 0));
}
