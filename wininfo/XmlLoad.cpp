/*
 * Turns XML text into an XmlDocument. LoadXmlFile refuses oversized files and reads the file as
 * text; both loaders then hand it to Parse. Parse runs the tree builder, logs a failed parse or
 * the first well-formedness problem, and turns running out of memory into a null result.
 */
#include "DiagLog.h"
#include "TextFile.h"
#include "XmlFile.h"
#include "XmlReader.h"

namespace {
std::unique_ptr<XmlDocument> Parse(const wchar_t* text, size_t length, const wchar_t* source) {
    try {
        std::unique_ptr<XmlDocument> document(new XmlDocument);
        XmlTreeBuilder builder(document.get());
        // A false return from the builder is treated like running out of memory.
        if (!builder.Parse(text, length)) {
            DiagLog(L"Out of memory reading XML %s", source);
            return nullptr;
        }
        builder.Finish();
        // A badly formed document is logged but still returned.
        if (!document->Problem().IsEmpty()) {
            DiagLog(L"XML %s is not well formed (line %d): %s", source, document->ProblemLine(),
                    document->Problem().c_str());
        }
        return document;
    } catch (const std::bad_alloc&) {
        DiagLog(L"Out of memory reading XML %s", source);
        return nullptr;
    }
}
}  // namespace

std::unique_ptr<XmlDocument> LoadXmlFile(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    // If the attributes cannot be read, the size check is skipped and ReadTextFile decides.
    if (GetFileAttributesExW(path, GetFileExInfoStandard, &attributes) &&
        (attributes.nFileSizeHigh != 0 || attributes.nFileSizeLow > kMaxXmlFileBytes)) {
        DiagLog(L"XML file %s is larger than %u bytes; not read", path, kMaxXmlFileBytes);
        return nullptr;
    }
    WString text;
    if (!ReadTextFile(path, text)) return nullptr;
    return Parse(text.c_str(), text.GetLength(), path);
}

std::unique_ptr<XmlDocument> LoadXmlText(const wchar_t* text, size_t length) {
    if (!text) return nullptr;
    return Parse(text, length, L"text");
}
