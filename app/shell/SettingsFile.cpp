// Reading and writing "Vistrel.xml". The general values are a table of
// attribute names and members, so that loading and saving cannot drift apart.
#include <memory>
#include "DiagLog.h"
#include "Settings.h"
#include "WindowTransparency.h"
#include "XmlFile.h"

namespace {
struct BoolValue {
    const wchar_t* attribute;
    bool Settings::*member;
};
struct IntValue {
    const wchar_t* attribute;
    int Settings::*member;
};
struct TextValue {
    const wchar_t* attribute;
    WString Settings::*member;
};
struct ColourValue {
    const wchar_t* attribute;
    COLORREF Settings::*member;
};

const BoolValue kGeneralBools[] = {
    {L"ShowMessageNumbers", &Settings::showMessageNumbers},
    {L"ShowParametersOnOneLine", &Settings::parametersOnOneLine},
    {L"ShowMessageTimes", &Settings::showMessageTimes},
    {L"ShowTimesSincePreviousRow", &Settings::timesSincePreviousRow},
    {L"ShowPostSendStatus", &Settings::showPostSendStatus},
    {L"alwaysontop", &Settings::alwaysOnTop},
    {L"usetransparency", &Settings::useTransparency},
    {L"warn_vefore_clearing_messages", &Settings::warnBeforeClearingMessages},
    {L"autoexpandmessages", &Settings::autoExpandMessages},
};
const IntValue kGeneralInts[] = {{L"transparentvalue", &Settings::transparencyValue}};
const ColourValue kGeneralColours[] = {
    {L"messagehighlightcolour", &Settings::messageHighlightColour},
    {L"bookmarkcolour", &Settings::bookmarkColour},
};
const TextValue kGeneralTexts[] = {{L"lookupaddress", &Settings::lookupAddress}};
const BoolValue kWindowListBools[] = {
    {L"showhiddenwindows", &Settings::showHiddenWindows},
    {L"autorefresh", &Settings::autoRefresh},
    {L"expandall", &Settings::expandAll},
};
const IntValue kWindowListInts[] = {{L"selectedtab", &Settings::selectedTab}};

// A missing or empty attribute leaves the member as it is.
bool ReadableAttribute(const XmlNode& node, const wchar_t* name) {
    const WString* value = node.GetAttribute(name);
    return value && !value->IsEmpty();
}

template <size_t N>
void ReadBools(const XmlNode& node, Settings& settings, const BoolValue (&table)[N]) {
    for (const BoolValue& value : table) {
        if (ReadableAttribute(node, value.attribute)) node.GetAttributeBool(value.attribute, settings.*value.member);
    }
}

template <size_t N>
void ReadInts(const XmlNode& node, Settings& settings, const IntValue (&table)[N]) {
    for (const IntValue& value : table) {
        if (ReadableAttribute(node, value.attribute)) node.GetAttributeInt(value.attribute, settings.*value.member);
    }
}

template <size_t N>
void ReadTexts(const XmlNode& node, Settings& settings, const TextValue (&table)[N]) {
    for (const TextValue& value : table) {
        if (ReadableAttribute(node, value.attribute)) settings.*value.member = *node.GetAttribute(value.attribute);
    }
}

template <size_t N>
void ReadColours(const XmlNode& node, Settings& settings, const ColourValue (&table)[N]) {
    for (const ColourValue& value : table) {
        int colour = 0;
        if (ReadableAttribute(node, value.attribute) && node.GetAttributeInt(value.attribute, colour))
            settings.*value.member = static_cast<COLORREF>(colour);
    }
}

template <size_t N>
void WriteBools(XmlNode& node, const Settings& settings, const BoolValue (&table)[N]) {
    for (const BoolValue& value : table) node.SetAttributeBool(value.attribute, settings.*value.member);
}

template <size_t N>
void WriteInts(XmlNode& node, const Settings& settings, const IntValue (&table)[N]) {
    for (const IntValue& value : table) node.SetAttributeInt(value.attribute, settings.*value.member);
}

template <size_t N>
void WriteTexts(XmlNode& node, const Settings& settings, const TextValue (&table)[N]) {
    for (const TextValue& value : table) node.SetAttribute(value.attribute, settings.*value.member);
}

template <size_t N>
void WriteColours(XmlNode& node, const Settings& settings, const ColourValue (&table)[N]) {
    for (const ColourValue& value : table) node.SetAttributeInt(value.attribute, static_cast<int>(settings.*value.member));
}

void ReadWatches(XmlNode& list, Settings& settings) {
    SettingsLock hold(settings);
    for (size_t index = 0; index < list.ChildCount(); ++index) {
        const XmlNode* element = list.ChildAt(index);
        const WString* className = element->GetAttribute(L"class");
        if (element->Name() != WString(L"window_watch") || !className) continue;
        ClassWatch watch;
        watch.className = *className;
        element->GetAttributeBool(L"messages", watch.messages);
        element->GetAttributeBool(L"properties", watch.properties);
        element->GetAttributeBool(L"enabled", watch.enabled);
        // A later entry whose name differs only in case replaces the earlier one, name and all.
        settings.classWatches.Remove(*className);
        settings.classWatches.Set(*className, watch);
    }
}

void ReadKnownClasses(XmlNode& list, Settings& settings) {
    for (size_t index = 0; index < list.ChildCount(); ++index) {
        const XmlNode* element = list.ChildAt(index);
        const WString* className = element->GetAttribute(L"class");
        if (element->Name() == WString(L"known_class") && className) settings.knownClasses.Add(*className);
    }
}

// A "transparentvalue" that is no number, or that would leave the main window
// invisible or nearly so, becomes the nearest visible value (no number: the
// default); the correction is logged.
void CorrectTransparency(const XmlNode& general, Settings& settings) {
    const WString* text = general.GetAttribute(L"transparentvalue");
    if (!text || text->IsEmpty()) return;
    wchar_t* end = nullptr;
    long value = wcstol(text->c_str(), &end, 10);
    bool number = end != text->c_str() && *end == L'\0';
    int corrected = number ? VisibleTransparency(value) : Settings::kDefaultTransparencyValue;
    if (number && corrected == value) return;
    settings.transparencyValue = corrected;
    DiagLog(L"Settings: transparentvalue \"%s\" would not leave the window visible; %d is used instead", text->c_str(),
            corrected);
}

void ReadGeneral(XmlNode* general, Settings& settings) {
    ReadBools(*general, settings, kGeneralBools);
    ReadInts(*general, settings, kGeneralInts);
    CorrectTransparency(*general, settings);
    ReadColours(*general, settings, kGeneralColours);
    ReadTexts(*general, settings, kGeneralTexts);
    XmlNode* windowList = general->FindChild(L"windowlist");
    if (!windowList) return;
    ReadBools(*windowList, settings, kWindowListBools);
    ReadInts(*windowList, settings, kWindowListInts);
    if (XmlNode* watches = windowList->FindChild(L"window_watches")) ReadWatches(*watches, settings);
    if (XmlNode* known = windowList->FindChild(L"known_classes")) ReadKnownClasses(*known, settings);
}

bool FileHasBytes(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.nFileSizeLow || data.nFileSizeHigh);
}

// "<path>.bad" for the first kept file, then "<path>.bad2", "<path>.bad3"...
WString KeptFileName(const wchar_t* path, int number) {
    return number == 1 ? WString(path) + L".bad" : WString::Formatted(L"%s.bad%d", path, number);
}

// The unreadable file stays beside the new one, so a later save loses nothing;
// a copy kept by an earlier start is never replaced, so the rename takes the
// first free number.
void KeepBadFile(const wchar_t* path, const WString& why) {
    const int kMostKeptFiles = 1000;
    WString kept;
    bool moved = false;
    for (int number = 1; number <= kMostKeptFiles && !moved; ++number) {
        kept = KeptFileName(path, number);
        moved = MoveFileExW(path, kept, 0) != 0;
        DWORD error = moved ? 0 : GetLastError();
        if (!moved && error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    DiagLog(L"Settings file %s is not usable (%s); defaults are used, the file was %s %s", path, why.c_str(),
            moved ? L"kept as" : L"left in place, could not be renamed to", kept.c_str());
}
}  // namespace

void Settings::Load(const wchar_t* path) {
    if (!FileHasBytes(path)) return;
    std::unique_ptr<XmlDocument> document = LoadXmlFile(path);
    if (!document) {
        KeepBadFile(path, L"it could not be read");
        return;
    }
    if (!document->Problem().IsEmpty()) {
        KeepBadFile(path, WString::Formatted(L"line %d: %s", document->ProblemLine(), document->Problem().c_str()));
        return;
    }
    XmlNode* general = document->FindPath(L"vistrel|general");
    if (!general) {
        KeepBadFile(path, L"it has no vistrel|general element");
        return;
    }
    ReadGeneral(general, *this);
}

bool Settings::Save(const wchar_t* path) {
    XmlDocument document;
    XmlNode* general = document.AddChild(L"vistrel")->AddChild(L"general");
    WriteBools(*general, *this, kGeneralBools);
    WriteInts(*general, *this, kGeneralInts);
    WriteColours(*general, *this, kGeneralColours);
    WriteTexts(*general, *this, kGeneralTexts);
    XmlNode* windowList = general->AddChild(L"windowlist");
    WriteBools(*windowList, *this, kWindowListBools);
    WriteInts(*windowList, *this, kWindowListInts);
    {
        SettingsLock hold(*this);
        if (classWatches.GetCount() > 0) {
            XmlNode* watches = windowList->AddChild(L"window_watches");
            classWatches.ForEach([watches](const WString&, ClassWatch& watch) {
                XmlNode* element = watches->AddChild(L"window_watch");
                element->SetAttribute(L"class", watch.className);
                element->SetAttributeBool(L"messages", watch.messages);
                element->SetAttributeBool(L"properties", watch.properties);
                element->SetAttributeBool(L"enabled", watch.enabled);
            });
        }
    }
    if (knownClasses.GetCount() > 0) {
        XmlNode* known = windowList->AddChild(L"known_classes");
        knownClasses.ForEach([known](const WString& name) { known->AddChild(L"known_class")->SetAttribute(L"class", name); });
    }
    if (SaveXmlFile(document, path)) return true;
    DiagLog(L"Unable to write the settings file %s", path);
    return false;
}
