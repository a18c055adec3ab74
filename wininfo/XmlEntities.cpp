#include "XmlEntities.h"
#include "StringMap.h"
#include <cwchar>

namespace {
constexpr int kBuckets = 97;
constexpr int kLatin1First = 161;  // "iexcl"; the names below run on in code order to 255

const wchar_t* const kSpecialNames[] = {L"nbsp", L"quot", L"amp", L"lt", L"gt", L"apos", L"tab"};
const wchar_t kSpecialValues[] = {160, 34, 38, 60, 62, 39, 9};

const wchar_t* const kLatin1Names[] = {
    L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",    L"copy",   L"ordf",
    L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn", L"sup2",   L"sup3",   L"acute",
    L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",   L"raquo",  L"frac14", L"frac12", L"frac34",
    L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde", L"Auml",   L"Aring",  L"AElig",  L"Ccedil", L"Egrave",
    L"Eacute", L"Ecirc",  L"Euml",   L"Igrave", L"Iacute", L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde", L"Ograve",
    L"Oacute", L"Ocirc",  L"Otilde", L"Ouml",   L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",
    L"Yacute", L"THORN",  L"szlig",  L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",
    L"ccedil", L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",   L"eth",
    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave", L"uacute",
    L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml"};

constexpr int kSpecialCount = sizeof kSpecialNames / sizeof kSpecialNames[0];
constexpr int kEntityCount = kSpecialCount + sizeof kLatin1Names / sizeof kLatin1Names[0];
static_assert(kEntityCount == 102, "seven special names and the 95 of the Latin-1 set");

// The table lives in static storage rather than on the heap: a reader on
// another thread can never see it freed under it, and a library that is
// attached and detached many times never leaks it.
struct Entity {
    const wchar_t* name;
    int length;
    wchar_t value;
    short next;  // index of the next entry in the chain, -1 at the end
};
Entity g_entities[kEntityCount];
short g_heads[kBuckets];

enum : LONG { kAbsent, kBuilding, kBuilt };
volatile LONG g_state = kAbsent;

const wchar_t* NameAt(int index) {
    return index < kSpecialCount ? kSpecialNames[index] : kLatin1Names[index - kSpecialCount];
}

wchar_t ValueAt(int index) {
    return index < kSpecialCount ? kSpecialValues[index] : wchar_t(kLatin1First + index - kSpecialCount);
}

void Fill() {
    for (short& head : g_heads) head = -1;
    for (int i = 0; i < kEntityCount; ++i) {
        Entity& entity = g_entities[i];
        entity.name = NameAt(i);
        entity.length = static_cast<int>(wcslen(entity.name));
        entity.value = ValueAt(i);
        short& head = g_heads[StringMapHash(entity.name, entity.length) % kBuckets];
        entity.next = head;  // new entries at the head of their chain
        head = static_cast<short>(i);
    }
}
}  // namespace

void BuildXmlEntityTable() {
    for (;;) {
        LONG seen = InterlockedCompareExchange(&g_state, kBuilding, kAbsent);
        if (seen == kBuilt) return;
        if (seen == kAbsent) break;
        Sleep(0);  // another thread is filling it; that takes microseconds
    }
    Fill();
    InterlockedExchange(&g_state, kBuilt);
}

void FreeXmlEntityTable() { InterlockedCompareExchange(&g_state, kAbsent, kBuilt); }

bool XmlEntityTableBuilt() { return g_state == kBuilt; }

bool LookupXmlEntity(const wchar_t* name, int length, wchar_t& value) {
    if (g_state != kBuilt) BuildXmlEntityTable();
    for (int i = g_heads[StringMapHash(name, length) % kBuckets]; i >= 0; i = g_entities[i].next) {
        const Entity& entity = g_entities[i];
        if (entity.length == length && wmemcmp(entity.name, name, length) == 0) {
            value = entity.value;
            return true;
        }
    }
    return false;
}
