// HtmlTemplateCache: one window description page kept in memory for a
// describer that fills it often (the quick info bar, many times a second).
// The page is read once and again only when its file beside the program
// changes, appears or goes away.
#pragma once
#include <windows.h>
#include "HtmlTemplates.h"
#include "WString.h"

class HtmlTemplateCache {
public:
    // `folder` holds the user's template files; null: the program's folder.
    explicit HtmlTemplateCache(HtmlTemplateKind kind, const wchar_t* folder = nullptr);
    const WString& Text();

private:
    struct FileStamp {
        bool exists = false;
        FILETIME written = {};
        DWORD sizeLow = 0;
        bool operator==(const FileStamp& other) const;
    };
    FileStamp StampNow() const;

    HtmlTemplateKind kind_;
    WString folder_;
    WString path_;
    bool loaded_ = false;
    FileStamp stamp_;
    WString text_;
};
