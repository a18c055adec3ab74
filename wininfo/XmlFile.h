// Loading and saving the suite's XML files.
#pragma once
#include "XmlNode.h"
#include <memory>

// Files larger than this are not suite data files; they are refused rather
// than parsed inside every hooked process.
constexpr unsigned kMaxXmlFileBytes = 8u * 1024 * 1024;

// Reads the file with ReadTextFile (UTF-16, UTF-8 or ANSI text) and parses it.
// Null when the file is missing, empty, unreadable, too large, or memory runs
// out; the last three are logged. A file that is not well formed still loads
// (its tree is what the reader made of it) and its first problem is logged.
std::unique_ptr<XmlDocument> LoadXmlFile(const wchar_t* path);
std::unique_ptr<XmlDocument> LoadXmlText(const wchar_t* text, size_t length);

// Appends the children of `node` (not the node itself) to `buffer`. Markup
// characters in texts and values are written as references, and so are the
// white-space characters the reader would otherwise fold, so that what is
// written reads back as it was (less leading and trailing white space).
void WriteXml(const XmlNode& node, WString& buffer);
// Writes the document as UTF-8 without a byte-order mark.
bool SaveXmlFile(const XmlDocument& document, const wchar_t* path);
