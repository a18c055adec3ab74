/*
 * Finds the "*.messages" files in a folder's xml-files subfolder and parses each one as XML. Each
 * child of the classes element becomes a CustomMessageDecoder, built from the name and value
 * attributes of its messages children and handed to RegisterClassDecoder. LoadCustomMessageFiles
 * drives the file search. LoadFile drops files that cannot be read, report a parse problem or lack
 * a classes element, and RegisterClassElement drops classes with no messages. Every problem goes
 * to DiagLog instead of stopping the load.
 */
#include "CustomMessageFiles.h"
#include "CMessageDecoder.h"
#include "CustomMessageDecoder.h"
#include "DiagLog.h"
#include "StyleTable.h"
#include "XmlFile.h"

namespace {
// An empty attribute when it is absent.
WString Attribute(const XmlNode& node, const wchar_t* name) {
    const WString* value = node.GetAttribute(name);
    // A missing attribute and an empty one give the same result, so callers need only one check.
    return value ? *value : WString();
}

// Numbers are written "0x..." or "0..." in the suite's data files; anything
// else reads as 0, which names message 0, so it is worth a line in the log.
UINT MessageNumber(const XmlNode& message, const WString& className, const wchar_t* path) {
    WString value = Attribute(message, L"value");
    // Only the first character is checked. Any value that starts with '0' passes without a log
    // line, and ParseStyleNumber alone decides its number; a logged value is still parsed and
    // used.
    if (value.IsEmpty() || value.c_str()[0] != L'0') {
        DiagLog(
            L"External messages file %s: message \"%s\" of class \"%s\" has the value \"%s\", which is neither "
            L"0x-hexadecimal nor 0-prefixed decimal; it reads as 0",
            path, Attribute(message, L"name").c_str(), className.c_str(), value.c_str());
    }
    return ParseStyleNumber(value.c_str());
}

void RegisterClassElement(const XmlNode& classElement, const wchar_t* path, CMessageDecoder& decoder) {
    WString className = Attribute(classElement, L"name");
    std::vector<CustomMessageRecord> records;
    if (const XmlNode* messages = classElement.FindChild(L"messages")) {
        // Every child of messages is taken as a message, whatever its element name, and file order
        // is kept, so the rows follow the file.
        for (size_t i = 0; i < messages->ChildCount(); ++i) {
            const XmlNode& message = *messages->ChildAt(i);
            records.push_back({Attribute(message, L"name"), MessageNumber(message, className, path)});
        }
    }
    // With no records nothing is registered, and a decoder already held for that class name stays.
    if (records.empty()) return;
    decoder.RegisterClassDecoder(
        className, new CustomMessageDecoder(std::move(records), Attribute(classElement, L"display-name"), className));
}

void LoadFile(const WString& path, CMessageDecoder& decoder) {
    std::unique_ptr<XmlDocument> document = LoadXmlFile(path.c_str());
    // A null document means the file could not be loaded at all.
    if (!document) {
        DiagLog(L"External messages file %s could not be read; skipped", path.c_str());
        return;
    }
    // The reader has logged where the file goes wrong; half a file could
    // replace a class's decoder with a truncated one, so none of it is used.
    if (!document->Problem().IsEmpty()) return;
    DiagLog(L"Loading external messages file %s", path.c_str());
    const XmlNode* classes = document->FindChild(L"classes");
    if (!classes) {
        DiagLog(L"External messages file %s has no classes element; skipped", path.c_str());
        return;
    }
    // Classes are registered in file order, so a later class of the same name replaces the earlier
    // one.
    for (size_t i = 0; i < classes->ChildCount(); ++i)
        RegisterClassElement(*classes->ChildAt(i), path.c_str(), decoder);
}

bool SearchEnded(DWORD error) {
    // These three codes mean no match or no folder, which is a normal outcome and not worth a log
    // line.
    return error == ERROR_NO_MORE_FILES || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
}  // namespace

void LoadCustomMessageFiles(const WString& folder, CMessageDecoder& decoder) {
    DiagLog(L"CMessageDecoder::LoadCustomMessages");
    // For the folder D:\suite the search pattern becomes D:\suite\xml-files\*.messages, and each
    // match is joined onto directory.
    WString directory = folder + L"\\xml-files\\";
    WString pattern = directory + L"*.messages";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    // When FindFirstFileW fails there is no handle to close, so the function returns at once.
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (!SearchEnded(error)) DiagLog(L"Searching %s failed (error %u)", pattern.c_str(), error);
        return;
    }
    do {
        // Directories whose names match the pattern are skipped.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) LoadFile(directory + found.cFileName, decoder);
    } while (FindNextFileW(search, &found));
    // The error is read as soon as FindNextFileW fails, before FindClose can change it;
    // ERROR_NO_MORE_FILES is the normal end of the search.
    DWORD error = GetLastError();
    if (!SearchEnded(error)) DiagLog(L"Searching %s stopped (error %u)", pattern.c_str(), error);
    FindClose(search);
}
