// Pictures of one control by their source text: "RES:1010" or "RES:NAME" is a
// bitmap or raw-data (BMP file) resource of the calling program; anything else
// is a BMP file path. Kept across content changes.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class ImageCache {
public:
    explicit ImageCache(HINSTANCE program) : program_(program) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Index of the picture, or -1 (logged once per source) when it cannot be had.
    int Find(const std::wstring& source);
    HBITMAP Bitmap(int image) const { return images_[image].bitmap; }
    SIZE Size(int image) const { return images_[image].size; }

private:
    HBITMAP LoadResource(const std::wstring& name) const;
    struct Entry {
        std::wstring source;
        HBITMAP bitmap;
        SIZE size;
    };
    HINSTANCE program_;
    std::vector<Entry> images_;
};
