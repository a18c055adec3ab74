#include "WindowImages.h"
#include "Dpi.h"
#include <shellapi.h>
#include "WindowListResources.h"

namespace {
const COLORREF kTransparent = RGB(255, 0, 0);
// A window that does not answer an icon request within this time gets the generic picture.
const UINT kIconTimeoutMs = 10;

HICON AskIcon(HWND window, WPARAM which) {
    DWORD_PTR icon = 0;
    if (!SendMessageTimeoutW(window, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, kIconTimeoutMs, &icon)) return nullptr;
    return reinterpret_cast<HICON>(icon);
}

// The window's own icons first, then its class's. Pictures larger than 16
// pixels start from the big icons, so that a small one is not blown up.
HICON FindWindowIcon(HWND window, bool large) {
    WPARAM first = large ? ICON_BIG : ICON_SMALL;
    WPARAM second = large ? ICON_SMALL : ICON_BIG;
    if (HICON icon = AskIcon(window, first)) return icon;
    if (HICON icon = AskIcon(window, second)) return icon;
    int firstClass = large ? GCLP_HICON : GCLP_HICONSM;
    int secondClass = large ? GCLP_HICONSM : GCLP_HICON;
    if (HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, firstClass))) return icon;
    return reinterpret_cast<HICON>(GetClassLongPtrW(window, secondClass));
}

// The 16-pixel bitmaps grow pixel for pixel, never smoothed.
bool AddBitmap(HIMAGELIST list, HINSTANCE resources, UINT id, int size) {
    HBITMAP bitmap = LoadBitmapScaled(resources, id, size / 16);
    if (!bitmap) return false;
    int index = ImageList_AddMasked(list, bitmap, kTransparent);
    DeleteObject(bitmap);
    return index >= 0;
}
}  // namespace

WindowImages::WindowImages() = default;

WindowImages::~WindowImages() {
    if (list_) ImageList_Destroy(list_);
}

bool WindowImages::Create(HINSTANCE resources, int size) {
    if (list_) ImageList_Destroy(list_);
    cache_.RemoveAll();
    size_ = size < 16 ? 16 : size;
    list_ = ImageList_Create(size_, size_, ILC_COLOR32 | ILC_MASK, 1, 16);
    if (!list_) return false;
    // Without the pictures the indexes of class icons would shift, so both must be there.
    bool generic = AddBitmap(list_, resources, IDB_GENERIC_WINDOW, size_);
    bool process = AddBitmap(list_, resources, IDB_PROCESS, size_);
    if (!generic || !process) {
        ImageList_RemoveAll(list_);
        ImageList_AddIcon(list_, LoadIconW(nullptr, IDI_APPLICATION));
        ImageList_AddIcon(list_, LoadIconW(nullptr, IDI_APPLICATION));
    }
    return true;
}

void WindowImages::LoadClassIconFiles(const wchar_t* folder) {
    WString pattern = WString::Formatted(L"%s\\class-icons\\*.ico", folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        WString path = WString::Formatted(L"%s\\class-icons\\%s", folder, found.cFileName);
        HICON icon = static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, size_, size_, LR_LOADFROMFILE));
        if (!icon) continue;
        WString baseName = found.cFileName;
        int dot = -1;
        for (int at = baseName.Find(L'.'); at >= 0; at = baseName.Find(L'.', at + 1)) dot = at;
        cache_.Set(baseName.Mid(0, dot), Append(icon));
        DestroyIcon(icon);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

int WindowImages::Append(HICON icon) {
    int index = ImageList_AddIcon(list_, icon);
    return index < 0 ? kGenericWindow : index;
}

int WindowImages::ForWindow(HWND window, const WString& className) {
    int index = kGenericWindow;
    if (cache_.Lookup(className, index)) return index;
    // Icons of other processes' windows are shared handles; the image list keeps its own copy.
    HICON icon = FindWindowIcon(window, size_ > 16);
    index = icon ? Append(icon) : kGenericWindow;
    cache_.Set(className, index);
    return index;
}

int WindowImages::ForExecutable(const WString& path) {
    int index = kGenericWindow;
    if (cache_.Lookup(path, index)) return index;
    SHFILEINFOW info = {};
    if (SHGetFileInfoW(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_ICON | (size_ > 16 ? SHGFI_LARGEICON : SHGFI_SMALLICON) | SHGFI_USEFILEATTRIBUTES) &&
        info.hIcon) {
        index = Append(info.hIcon);
        DestroyIcon(info.hIcon);
    }
    cache_.Set(path, index);
    return index;
}

int WindowImages::Cached(const wchar_t* key) const {
    int index = -1;
    cache_.Lookup(key, index);
    return index;
}
