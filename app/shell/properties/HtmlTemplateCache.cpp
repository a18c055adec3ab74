/*
 * Keeps one template page in memory and reads it again only when its file's stamp changes. The
 * constructor fixes the file's path once; Text takes a fresh stamp on every call and reloads when
 * it differs from the one saved at the last load.
 */
#include "HtmlTemplateCache.h"
#include "StringUtil.h"

HtmlTemplateCache::HtmlTemplateCache(HtmlTemplateKind kind, const wchar_t* folder)
    : kind_(kind), folder_(folder ? WString(folder) : ModuleDirectory(nullptr)) {
    path_ = folder_ + L"\\" + HtmlTemplateFileName(kind);
}

bool HtmlTemplateCache::FileStamp::operator==(const FileStamp& other) const {
    // Only the low 32 bits of the size take part; existence and write time must match as well.
    return exists == other.exists && CompareFileTime(&written, &other.written) == 0 && sizeLow == other.sizeLow;
}

HtmlTemplateCache::FileStamp HtmlTemplateCache::StampNow() const {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A missing file keeps the default stamp with `exists` false, so a file that goes away also
    // counts as a change and the page is loaded again from its other sources.
    if (GetFileAttributesExW(path_, GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.written = data.ftLastWriteTime;
        stamp.sizeLow = data.nFileSizeLow;
    }
    return stamp;
}

// Looking at the file's time and size costs no read; the page is read only when they changed.
const WString& HtmlTemplateCache::Text() {
    FileStamp now = StampNow();
    if (!loaded_ || !(now == stamp_)) {
        // The stamp is saved only after loading, and a stamp taken before the read is the one
        // kept.
        text_ = LoadHtmlTemplateFrom(kind_, folder_);
        stamp_ = now;
        loaded_ = true;
    }
    return text_;
}
