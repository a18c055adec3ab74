// WindowImages: the window list's image list and the cache that gives every
// window class (and every executable) one image. The first window of a class
// decides the picture of the whole class, and a key that had no picture is
// remembered as image 0, so no class is asked twice.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "StringMap.h"

class WindowImages {
public:
    enum { kGenericWindow = 0, kProcess = 1 };

    WindowImages();
    ~WindowImages();
    WindowImages(const WindowImages&) = delete;
    WindowImages& operator=(const WindowImages&) = delete;

    // The two built-in pictures in a list of `size` x `size` images (16 at
    // 96 DPI, a multiple of 16); false when the image list cannot be made.
    // Called again, it starts a new list and forgets every cached picture.
    bool Create(HINSTANCE resources, int size = 16);
    // Every "<folder>\*.ico", cached under the file's base name.
    void LoadClassIconFiles(const wchar_t* folder);

    int ForWindow(HWND window, const WString& className);
    int ForExecutable(const WString& path);
    HIMAGELIST Handle() const { return list_; }
    // The cached image of a key, or -1 when the key was never looked at.
    int Cached(const wchar_t* key) const;

private:
    int Append(HICON icon);
    HIMAGELIST list_ = nullptr;
    int size_ = 16;
    StringMap<int> cache_;
};
