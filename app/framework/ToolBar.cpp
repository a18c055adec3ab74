/*
 * Builds a toolbar from a toolbar resource and the bitmap with the same id, and keeps its pictures
 * and button states current. ReadToolBarResource turns the resource into a button size and a
 * command list. Create feeds these into the control, with one picture per nonzero command taken in
 * order from the bitmap. FitToDpi later swaps in pictures redrawn for a new DPI. The object owns
 * the pictures bitmap and deletes it when it is replaced or the object is destroyed. Apply and
 * ApplyEach set the enabled and checked states of buttons by command id.
 */
#include "ToolBar.h"
#include <commctrl.h>
#include "Dpi.h"

namespace {
// The start of a toolbar resource; count DWORD command ids follow it directly.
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
    // Rejects a missing resource, one shorter than its header, and one whose id array holds fewer
    // than count DWORDs. For example, a 20-byte resource leaves 8 bytes after the 12-byte header,
    // room for two ids, so a count of 3 fails.
    if (!header || size < sizeof *header || (size - sizeof *header) / sizeof(DWORD) < header->count) return false;
    buttonSize = {static_cast<LONG>(header->width), static_cast<LONG>(header->height)};
    const DWORD* ids = reinterpret_cast<const DWORD*>(header + 1);
    commands.assign(ids, ids + header->count);
    return true;
}

bool ToolBar::LoadButtons(UINT resourceId, SIZE& buttonSize) {
    return ReadToolBarResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), buttonSize, commands_);
}

ToolBar::~ToolBar() {
    if (pictures_) DeleteObject(pictures_);
}

HBITMAP ToolBar::MakePictures(int& scale) const {
    scale = PictureScaleForDpi(DpiForWindow(hwnd_));
    // The pictures' grey and white become the system's button colours, as
    // toolbars do with bitmaps they load themselves.
    HBITMAP mapped = CreateMappedBitmap(GetModuleHandleW(nullptr), resourceId_, 0, nullptr, 0);
    // At scale 1 the mapped bitmap is used as it is; a larger scale replaces it with a scaled copy
    // and frees the original.
    if (!mapped || scale <= 1) return mapped;
    HBITMAP scaled = ScaleBitmap(mapped, scale);
    DeleteObject(mapped);
    return scaled;
}

bool ToolBar::Create(HWND parent, UINT resourceId, UINT controlId) {
    SIZE buttonSize;
    if (!LoadButtons(resourceId, buttonSize)) return false;
    resourceId_ = resourceId;
    pictureSize_ = buttonSize;
    hwnd_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                                CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // MakePictures also records the scale, which sets the bitmap size sent just below.
    pictures_ = MakePictures(pictureScale_);
    SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0,
                 MAKELPARAM(buttonSize.cx * pictureScale_, buttonSize.cy * pictureScale_));
    int images = 0;
    // Separators (id 0) take no picture, so commands {10, 0, 11} give two images, numbered 0 and
    // 1.
    for (UINT id : commands_) images += id != 0;
    // The toolbar draws from the bitmap but does not own it: it lives as long as this object.
    TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(pictures_)};
    SendMessageW(hwnd_, TB_ADDBITMAP, images, reinterpret_cast<LPARAM>(&bitmap));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT id : commands_) {
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(id);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = id ? BTNS_BUTTON : BTNS_SEP;
        // For a separator, iBitmap is its width in pixels (6 at 96 DPI, scaled for the window's
        // DPI), not an image index.
        button.iBitmap = id ? image++ : ScaleForDpi(6, DpiForWindow(hwnd_));
        buttons.push_back(button);
    }
    SendMessageW(hwnd_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
    return true;
}

void ToolBar::FitToDpi() {
    if (!hwnd_) return;
    int scale = 1;
    HBITMAP pictures = MakePictures(scale);
    // If no new pictures can be made, the old bitmap and scale stay in use.
    if (!pictures) return;
    SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(pictureSize_.cx * scale, pictureSize_.cy * scale));
    TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(pictures_), nullptr,
                               reinterpret_cast<UINT_PTR>(pictures), 0};
    for (UINT id : commands_) replace.nButtons += id != 0;
    // The old bitmap is deleted only after the toolbar has switched to the new one, since it draws
    // from pictures_ until then.
    SendMessageW(hwnd_, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace));
    if (pictures_) DeleteObject(pictures_);
    pictures_ = pictures;
    pictureScale_ = scale;
    SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
}

int ToolBar::Height() const {
    if (!IsVisible()) return 0;
    RECT item = {};
    SendMessageW(hwnd_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // One button's height plus 6 DPI-scaled pixels; a hidden toolbar takes no height.
    return item.bottom - item.top + ScaleForDpi(6, DpiForWindow(hwnd_));
}

int ToolBar::PlaceOnTop(int width) const {
    if (!hwnd_) return 0;
    SIZE most = {};
    SendMessageW(hwnd_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&most));
    int height = most.cy + ScaleForDpi(2, DpiForWindow(hwnd_));
    MoveWindow(hwnd_, 0, 0, width, height, TRUE);
    return height;
}

void ToolBar::ApplyEach(const std::function<bool(CommandState&)>& update) {
    for (UINT id : commands_) {
        // Separators carry no command; every other button gets a fresh CommandState with only its
        // id set before update fills it in.
        if (!id) continue;
        CommandState state;
        state.id = id;
        if (update(state)) Apply(state);
    }
}

void ToolBar::Apply(const CommandState& state) {
    // MAKELONG(flag, 0) puts the bool in the low word, which these messages read as on or off.
    SendMessageW(hwnd_, TB_ENABLEBUTTON, state.id, MAKELONG(state.enabled, 0));
    SendMessageW(hwnd_, TB_CHECKBUTTON, state.id, MAKELONG(state.checked, 0));
}
