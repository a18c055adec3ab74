/*
 * Maps a window class name to a filter file name and path, and reads and writes a
 * MessageViewFilter as XML. The file has a "filters" root holding a "filter" element: its
 * attributes carry the return-value switch and the hidden group bits, and its child lists carry
 * hidden messages, hidden families, highlights and auto-expands. Load and save use the same
 * element names and walk the same kNumberLists table, so an entry added to the table is both read
 * and written. Numbers are written in decimal and read back in decimal or "0x" hex.
 */
#include "MessageFilterFile.h"
#include <cwchar>
#include <memory>
#include "StringUtil.h"
#include "XmlFile.h"

namespace {
const wchar_t kRoot[] = L"filters";
const wchar_t kFilter[] = L"filter";
const wchar_t kShowReturnValues[] = L"show-return-values";
const wchar_t kGroupPattern[] = L"group-pattern";

// The numbered sets of a filter: container element, child element name.
struct NumberList {
    const wchar_t* container;
    const wchar_t* child;
    // A member pointer into the filter, so load and save can reach hiddenMessages and
    // hiddenFamilies through one loop rather than one copy of the code per set.
    NumberSet MessageViewFilter::*set;
};
const NumberList kNumberLists[] = {
    {L"messages", L"message", &MessageViewFilter::hiddenMessages},
    {L"classes", L"class", &MessageViewFilter::hiddenFamilies},
};
const wchar_t kHighlights[] = L"highlights";
const wchar_t kHighlight[] = L"highlight";
const wchar_t kAutoExpands[] = L"auto-expands";
const wchar_t kAutoExpand[] = L"auto-expand";

// Names a file cannot have whatever its extension (checked without case),
// and the data file that shares the folder with the filters.
const wchar_t* const kReservedNames[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3",
                                         L"COM4", L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1",
                                         L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8",
                                         L"LPT9", L"styles"};

// Refuses control characters below 0x20 and the nine characters Windows forbids in file names;
// every other unit passes as it is.
bool AllowedInFileName(wchar_t ch) { return ch >= 0x20 && !wcschr(L"<>:\"/\\|?*", ch); }

// Compares the whole class name without case, so "con" matches but "CONSOLE" does not.
bool IsReservedName(const wchar_t* name) {
    for (const wchar_t* reserved : kReservedNames)
        if (lstrcmpiW(name, reserved) == 0) return true;
    return false;
}

// Writes one UTF-16 unit as "%" and at least two upper-case hex digits: ':' (0x3A) becomes "%3A",
// and a unit above 0xFF takes more digits.
void AppendEncoded(WString& out, wchar_t ch) { out += WString::Formatted(L"%%%02X", static_cast<unsigned>(ch)); }

// Decimal, or hexadecimal after "0x"; false when the attribute is missing.
bool ReadNumber(const XmlNode& node, const wchar_t* name, UINT& value) {
    const WString* text = node.GetAttribute(name);
    if (!text) return false;
    const wchar_t* digits = text->c_str();
    while (*digits == L' ' || *digits == L'\t') ++digits;
    // Leading blanks are skipped first, so " 0x1F" reads as 31. wcstoul stops at the first unit it
    // cannot use, so a text with no digits reads as 0 and the call still returns true.
    bool hex = digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X');
    value = static_cast<UINT>(wcstoul(hex ? digits + 2 : digits, nullptr, hex ? 16 : 10));
    return true;
}

void SetNumber(XmlNode& node, const wchar_t* name, UINT value) {
    node.SetAttribute(name, WString::Formatted(L"%u", value));
}

// Adds each child's "id" to the set without clearing the set first, so ids already there stay.
// Children lacking "id" are passed over, and a missing container leaves the set as it was.
void ReadNumbers(const XmlNode* container, NumberSet& set) {
    if (!container) return;
    for (size_t index = 0; index < container->ChildCount(); ++index) {
        UINT id = 0;
        if (ReadNumber(*container->ChildAt(index), L"id", id)) set.Add(id);
    }
}

// A highlight is kept only when both "id" and "colour" are present; a repeated id is passed to Set
// again with the later colour.
void ReadHighlights(const XmlNode* container, HandleMap<COLORREF>& highlights) {
    if (!container) return;
    for (size_t index = 0; index < container->ChildCount(); ++index) {
        const XmlNode& child = *container->ChildAt(index);
        UINT id = 0, colour = 0;
        if (ReadNumber(child, L"id", id) && ReadNumber(child, L"colour", colour)) highlights.Set(id, colour);
    }
}

// Always writes the container, even for an empty set, with one child per number that holds it as
// its "id".
void WriteNumbers(XmlNode& filter, const wchar_t* container, const wchar_t* child, const NumberSet& set) {
    XmlNode* list = filter.AddChild(container);
    set.ForEach([&](UINT number) { SetNumber(*list->AddChild(child), L"id", number); });
}
}  // namespace

WString FilterFileName(const wchar_t* className) {
    WString name;
    if (!className) return name;
    for (const wchar_t* at = className; *at; ++at) {
        // Only the first unit of a reserved name is encoded, which is enough to make the name
        // differ: "styles" becomes "%73tyles".
        bool encode = !AllowedInFileName(*at) || (at == className && IsReservedName(className));
        if (encode) AppendEncoded(name, *at);
        else name += *at;
    }
    return name;
}

WString FilterFilePath(const wchar_t* className) {
    return ModuleDirectory(nullptr) + L"\\xml-files\\" + FilterFileName(className) + L".xml";
}

bool LoadMessageFilter(const wchar_t* path, MessageViewFilter& filter) {
    std::unique_ptr<XmlDocument> document = LoadXmlFile(path);
    XmlNode* root = document ? document->FindChild(kRoot) : nullptr;
    XmlNode* stored = root ? root->FindChild(kFilter) : nullptr;
    // Fails when the file cannot be loaded or lacks the root or its filter element, and then the
    // filter is left untouched.
    if (!stored) return false;
    UINT number = 0;
    // Each attribute replaces its field only when present, so a file lacking one keeps the
    // filter's current value.
    if (ReadNumber(*stored, kShowReturnValues, number)) filter.showReturnValues = number != 0;
    if (ReadNumber(*stored, kGroupPattern, number)) filter.hiddenGroups = number;
    for (const NumberList& list : kNumberLists) ReadNumbers(stored->FindChild(list.container), filter.*list.set);
    ReadHighlights(stored->FindChild(kHighlights), filter.highlights);
    ReadNumbers(stored->FindChild(kAutoExpands), filter.autoExpands);
    return true;
}

bool SaveMessageFilter(const wchar_t* path, const MessageViewFilter& filter) {
    XmlDocument document;
    XmlNode* stored = document.AddChild(kRoot)->AddChild(kFilter);
    SetNumber(*stored, kShowReturnValues, filter.showReturnValues ? 1 : 0);
    SetNumber(*stored, kGroupPattern, filter.hiddenGroups);
    // Always written as "default"; loading never reads this attribute.
    stored->SetAttribute(L"name", L"default");
    for (const NumberList& list : kNumberLists) WriteNumbers(*stored, list.container, list.child, filter.*list.set);
    XmlNode* highlights = stored->AddChild(kHighlights);
    const_cast<HandleMap<COLORREF>&>(filter.highlights).ForEach([&](uintptr_t id, COLORREF& colour) {
        XmlNode* highlight = highlights->AddChild(kHighlight);
        SetNumber(*highlight, L"id", static_cast<UINT>(id));
        SetNumber(*highlight, L"colour", colour);
    });
    WriteNumbers(*stored, kAutoExpands, kAutoExpand, filter.autoExpands);
    return SaveXmlFile(document, path);
}
