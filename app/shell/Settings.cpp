#include "Settings.h"
#include "LookupAddress.h"
#include "StringUtil.h"

namespace {
const COLORREF kDefaultHighlightColour = RGB(255, 128, 128);
// The value files have always held (16776036); its green is 251, not 255.
const COLORREF kDefaultBookmarkColour = RGB(100, 251, 255);
}  // namespace

Settings::Settings() {
    InitializeCriticalSection(&lock_);
    ResetToDefaults();
}

Settings::~Settings() { DeleteCriticalSection(&lock_); }

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

void Settings::ResetToDefaults() {
    showMessageNumbers = false;
    parametersOnOneLine = false;
    showMessageTimes = false;
    timesSincePreviousRow = false;
    showPostSendStatus = true;
    alwaysOnTop = false;
    useTransparency = false;
    transparencyValue = kDefaultTransparencyValue;
    warnBeforeClearingMessages = true;
    messageHighlightColour = kDefaultHighlightColour;
    bookmarkColour = kDefaultBookmarkColour;
    autoExpandMessages = false;
    lookupAddress = kDefaultLookupAddress;
    showHiddenWindows = true;
    autoRefresh = true;
    expandAll = false;
    selectedTab = 0;
    SettingsLock hold(*this);
    classWatches.RemoveAll();
    knownClasses.RemoveAll();
}

WString Settings::DefaultPath() { return ModuleDirectory(nullptr) + L"\\Vistrel.xml"; }

COLORREF Settings::HighlightColourToDraw() const {
    return (messageHighlightColour & 0xFF000000) ? kDefaultHighlightColour : messageHighlightColour;
}

COLORREF Settings::BookmarkColourToDraw() const {
    return (bookmarkColour & 0xFF000000) ? kDefaultBookmarkColour : bookmarkColour;
}
