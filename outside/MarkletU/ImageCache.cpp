/*
 * Loads bitmaps on first request and keeps every attempt, failures included, so each source is
 * loaded and logged once and later lookups only scan the list. A picture's index in images_ is its
 * id. Sources prefixed RES:, compared without regard to case, come from the program's resources:
 * first as a bitmap resource, then as an RCDATA resource holding a BMP file. Any other non-empty
 * source is loaded from a file. The destructor deletes every bitmap that was loaded.
 */
#include "ImageCache.h"
#include "DiagLog.h"
#include <cwctype>

namespace {
bool AllDigits(const std::wstring& text) {
    // At most five digits, so the value fits an int. For example, RES:1010 is looked up as integer
    // id 1010, while RES:LOGO is looked up by name.
    if (text.empty() || text.size() > 5) return false;
    for (wchar_t c : text)
        if (!iswdigit(c)) return false;
    return true;
}

// A raw-data resource holding a whole BMP file.
HBITMAP BitmapFromFileBytes(const BYTE* data, DWORD size) {
    // Both headers and the BM signature must be present before any header field is read.
    if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') return nullptr;
    auto file = reinterpret_cast<const BITMAPFILEHEADER*>(data);
    auto info = reinterpret_cast<const BITMAPINFO*>(data + sizeof(BITMAPFILEHEADER));
    if (file->bfOffBits >= size || info->bmiHeader.biSize > size) return nullptr;
    LONG width = info->bmiHeader.biWidth, height = info->bmiHeader.biHeight;
    if (width <= 0 || width > 4096 || height == 0 || height > 4096 || height < -4096) return nullptr;
    // Each row is padded to a multiple of 4 bytes. For example, width 10 at 24 bits gives ((240 +
    // 31) / 32) * 4 = 32 bytes.
    DWORD stride = ((width * info->bmiHeader.biBitCount + 31) / 32) * 4;
    DWORD rows = static_cast<DWORD>(height < 0 ? -height : height);
    // A negative height means the rows are stored top-down. For uncompressed data, all rows must
    // fit within the resource.
    if (info->bmiHeader.biCompression == BI_RGB && file->bfOffBits + stride * rows > size) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, data + file->bfOffBits, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
}  // namespace

ImageCache::~ImageCache() {
    for (Entry& entry : images_)
        if (entry.bitmap) DeleteObject(entry.bitmap);
}

HBITMAP ImageCache::LoadResource(const std::wstring& name) const {
    // A null program instance falls back to the executable's own module.
    HINSTANCE module = program_ ? program_ : GetModuleHandleW(nullptr);
    const wchar_t* id = AllDigits(name) ? MAKEINTRESOURCEW(_wtoi(name.c_str())) : name.c_str();
    if (auto bitmap = static_cast<HBITMAP>(LoadImageW(module, id, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
        return bitmap;
    HRSRC found = FindResourceW(module, id, RT_RCDATA);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? BitmapFromFileBytes(static_cast<const BYTE*>(bytes), SizeofResource(module, found)) : nullptr;
}

int ImageCache::Find(const std::wstring& source) {
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].source == source) return images_[i].bitmap ? static_cast<int>(i) : -1;
    HBITMAP bitmap = nullptr;
    if (_wcsnicmp(source.c_str(), L"RES:", 4) == 0) {
        bitmap = LoadResource(source.substr(4));
    } else if (!source.empty()) {
        bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, source.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    }
    SIZE size = {};
    BITMAP info;
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) size = {info.bmWidth, info.bmHeight};
    // A failed load is still cached below, so the message is written once per source.
    if (!bitmap) DiagLog(L"Marklet: image \"%s\" cannot be loaded; a frame is shown instead", source.c_str());
    images_.push_back({source, bitmap, size});
    return bitmap ? static_cast<int>(images_.size()) - 1 : -1;
}
