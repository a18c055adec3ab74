/*
 * Reads the style-name table from XML once per process and turns style bits into names.
 * LoadStyleTableFromFolder runs ReadTable under g_load, which publishes the table in g_table; each
 * reader takes g_table once and falls back to an empty list while it is null. Formatting and
 * listing run MatchPass over the generic entries and then the class's entries, each match clearing
 * its bits from remaining so later entries and the final hexadecimal leftover see only unclaimed
 * bits. FreeStyleTable resets g_load and frees the table so the next load reads the file again.
 */
#include "StyleTable.h"
#include "DiagLog.h"
#include "LoadOnce.h"
#include "StringMap.h"
#include "StringUtil.h"
#include "WindowInfo.h"
#include "XmlFile.h"
#include <new>

namespace {
// Generic styles, generic extended styles, and per-class lists looked up by class name without
// regard to case.
struct StyleTableData {
    StyleList generic;
    StyleList genericEx;
    StringMap<StyleList> classes;
};

// Built on the first load, not by a global constructor: the hook library
// loads it while attaching to a process, under the loader lock.
StyleTableData* volatile g_table;
// Guards the single load; once it has ended, g_table holds the table or stays null when reading
// failed.
LoadOnce g_load;

// At namespace scope: a function-local static's guard would take a lock of
// the runtime that is never given back when the hook library is unloaded.
const StyleList g_emptyList;

const StyleList& EmptyList() { return g_emptyList; }

// A missing attribute reads as 0, which for needs, exclude and mask means no condition.
DWORD ReadNumber(const XmlNode* node, const wchar_t* name) {
    const WString* text = node->GetAttribute(name);
    return text ? ParseStyleNumber(*text) : 0;
}

// Every child becomes an entry, whatever its element name; a null parent leaves the list
// unchanged.
void ReadEntries(const XmlNode* parent, StyleList& list) {
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const XmlNode* node = parent->ChildAt(i);
        StyleEntry entry;
        if (const WString* name = node->GetAttribute(L"name")) entry.name = *name;
        entry.value = ReadNumber(node, L"value");
        entry.needs = ReadNumber(node, L"needs");
        entry.exclude = ReadNumber(node, L"exclude");
        entry.mask = ReadNumber(node, L"mask");
        list.Add(entry);
    }
}

void ReadClasses(const XmlNode* classes, StringMap<StyleList>& map) {
    if (!classes) return;
    for (size_t i = 0; i < classes->ChildCount(); ++i) {
        const XmlNode* node = classes->ChildAt(i);
        const WString* name = node->GetAttribute(L"name");
        if (!name) continue;
        StyleList list;
        ReadEntries(node->FindChild(L"styles"), list);
        map.Set(*name, list);  // a later class of the same name replaces the earlier one
    }
}

StyleTableData* ReadTable(const WString& path) {
    std::unique_ptr<XmlDocument> document = LoadXmlFile(path);
    if (!document) {
        DiagLog(L"Can't find style XML: %s\n", path.c_str());
        return nullptr;
    }
    StyleTableData* table = new StyleTableData;
    // A missing section leaves its list empty, since ReadEntries and ReadClasses accept null.
    ReadEntries(document->FindPath(L"styles|windowstyles|genericstyles"), table->generic);
    ReadClasses(document->FindPath(L"styles|windowstyles|classes"), table->classes);
    ReadEntries(document->FindPath(L"styles|windowstylesex|genericstyles"), table->genericEx);
    return table;
}

// Null when the table is not loaded, the class name is null, or the class has no list.
const StyleList* ClassList(const wchar_t* className) {
    StyleTableData* table = g_table;
    return table && className ? table->classes.Find(className) : nullptr;
}

// Unnamed bits go last in hexadecimal: remaining 0x8000 appends "0x00008000", after a separator
// when names came before.
void AppendLeftover(DWORD remaining, WString& text, const wchar_t* separator) {
    if (!remaining) return;
    if (!text.IsEmpty()) text += separator;
    text += WString::Formatted(L"0x%08x", static_cast<unsigned>(remaining));
}

// With a mask the entry is an enumerated value: mask 0x3, value 0x2 and remaining 0x6 match, since
// 0x6 & 0x3 is 0x2. Otherwise every value bit must still be unclaimed, needs is tested on the full
// style, and exclude rejects only when all its bits are set: value 0x10, exclude 0x20 and full
// style 0x30 do not match.
bool Matches(const StyleEntry& entry, DWORD fullStyle, DWORD remaining) {
    if (entry.mask) return (remaining & entry.mask) == entry.value;
    if ((remaining & entry.value) != entry.value) return false;
    if (entry.needs && (fullStyle & entry.needs) != entry.needs) return false;
    if (entry.exclude && (fullStyle & entry.exclude) == entry.exclude) return false;
    return true;
}

// The matching pass behind both the text and the list forms.
template <typename OnMatch>
void MatchPass(const StyleList& list, DWORD fullStyle, DWORD& remaining, OnMatch onMatch) {
    for (const StyleEntry& entry : list) {
        if (!Matches(entry, fullStyle, remaining)) continue;
        // A match clears its mask, or else its value bits, so no later entry can match the same
        // bits; in the mask example remaining drops from 0x6 to 0x4.
        remaining &= ~(entry.mask ? entry.mask : entry.value);
        onMatch(entry);
    }
}
}  // namespace

DWORD ParseStyleNumber(const wchar_t* text) {
    // Only text starting with '0' is a number: "0x1F" reads 31, "010" reads 10 in decimal, and
    // "12" reads 0; larger values wrap in 32 bits.
    if (!text || text[0] != L'0') return 0;
    bool hex = text[1] == L'x' || text[1] == L'X';
    DWORD number = 0;
    for (const wchar_t* at = text + (hex ? 2 : 1);; ++at) {
        wchar_t ch = *at;
        int digit = ch >= L'0' && ch <= L'9' ? ch - L'0'
                    : hex && ch >= L'a' && ch <= L'f' ? ch - L'a' + 10
                    : hex && ch >= L'A' && ch <= L'F' ? ch - L'A' + 10
                                                      : -1;
        if (digit < 0) return number;
        number = number * (hex ? 16 : 10) + digit;
    }
}

void LoadStyleTableFromFolder(const wchar_t* folder) {
    g_load.Run([folder] {
        WString path(folder);
        path += L"\\xml-files\\styles.xml";
        // Whatever goes wrong leaves the table empty and the load ended: a
        // failed load is not retried, and no one waits for it.
        try {
            // A null result from ReadTable leaves g_table null and the load still ends.
            g_table = ReadTable(path);
        } catch (const std::bad_alloc&) {
            DiagLog(L"Out of memory reading %s", path.c_str());
        } catch (...) {
            DiagLog(L"Reading %s failed", path.c_str());
        }
    });
}

void LoadStyleTable(HMODULE module) {
    // Checked first so that a loaded table costs no call to GetModuleFileNameW.
    if (g_load.Done()) return;
    LoadStyleTableFromFolder(ModuleDirectory(module));
}

bool StyleTableLoaded() { return g_load.Done(); }

void FreeStyleTable() {
    // Taken before Reset so that the table deleted is the one the ended load produced.
    StyleTableData* table = g_table;
    // Reset fails while a load runs or before any load, and then nothing is freed.
    if (!g_load.Reset()) return;
    // A load that starts at once may already have put a table of its own there.
    InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_table), nullptr, table);
    delete table;
}

void MatchStyles(const StyleList& list, DWORD fullStyle, DWORD& remaining, WString& text, const wchar_t* separator) {
    MatchPass(list, fullStyle, remaining, [&](const StyleEntry& entry) {
        if (!text.IsEmpty()) text += separator;
        text += entry.name;
    });
}

WString FormatClassStyleValue(const wchar_t* className, DWORD style, const wchar_t* separator) {
    WString text;
    DWORD remaining = style;
    // Generic entries come first, so a class entry only sees the bits they left; needs and exclude
    // still test the full style here.
    MatchStyles(ListGenericStyles(), style, remaining, text, separator);
    if (const StyleList* list = ClassList(className)) MatchStyles(*list, style, remaining, text, separator);
    AppendLeftover(remaining, text, separator);
    return text;
}

WString FormatStyleValue(WindowInfo& window, DWORD style, const wchar_t* separator) {
    return FormatClassStyleValue(window.ClassName(), style, separator);
}

WString FormatWindowStyle(WindowInfo& window, const wchar_t* separator) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window.Window(), GWL_STYLE));
    return FormatStyleValue(window, style, separator);
}

WString FormatExStyleValue(DWORD exStyle, const wchar_t* separator) {
    WString text;
    DWORD remaining = exStyle;
    MatchStyles(ListGenericExStyles(), exStyle, remaining, text, separator);
    AppendLeftover(remaining, text, separator);
    return text;
}

WString FormatWindowExStyle(WindowInfo& window, const wchar_t* separator) {
    DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window.Window(), GWL_EXSTYLE));
    return FormatExStyleValue(exStyle, separator);
}

const StyleList& ListGenericStyles() {
    StyleTableData* table = g_table;
    return table ? table->generic : EmptyList();
}

const StyleList& ListGenericExStyles() {
    StyleTableData* table = g_table;
    return table ? table->genericEx : EmptyList();
}

StyleList ListClassStyles(WindowInfo& window) {
    const StyleList* list = ClassList(window.ClassName());
    return list ? *list : StyleList();
}

StyleList ListMatchedStyles(WindowInfo& window, DWORD style) {
    StyleList matched;
    auto collect = [&](const StyleEntry& entry) { matched.Add(entry); };
    DWORD remaining = style;
    MatchPass(ListGenericStyles(), style, remaining, collect);
    if (const StyleList* list = ClassList(window.ClassName())) {
        // Here needs and exclude see classBits, the bits left after the generic pass, not the full
        // style as in FormatClassStyleValue.
        DWORD classBits = remaining;
        MatchPass(*list, classBits, remaining, collect);
    }
    return matched;
}

StyleList ListMatchedExStyles(DWORD exStyle) {
    StyleList matched;
    DWORD remaining = exStyle;
    // Extended styles have only the generic list; no class entries apply.
    MatchPass(ListGenericExStyles(), exStyle, remaining, [&](const StyleEntry& entry) { matched.Add(entry); });
    return matched;
}
