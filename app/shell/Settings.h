// Settings: Vistrel's preferences for the whole process, kept in "Vistrel.xml"
// beside the program. Everything but the class watches is used on the user
// interface thread only; the class watches are read by the watcher thread too
// and are guarded by the lock.
#pragma once
#include <windows.h>
#include "ClassWatch.h"
#include "KnownClasses.h"
#include "ScopedLock.h"
#include "StringMap.h"
#include "WString.h"

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static Settings& Instance();

    // Back to the values of a first run.
    void ResetToDefaults();

    // The file beside the program, or another one (tests).
    static WString DefaultPath();
    // Reads the file; a missing file keeps the defaults. A file that cannot be
    // read as settings is kept as "<path>.bad" (".bad2", ".bad3"... when
    // earlier ones are kept already) and the defaults stay.
    void Load(const wchar_t* path);
    // Replaces the file through a temporary one; false when it could not be written.
    bool Save(const wchar_t* path);

    // The colours rows are drawn with: a colour chosen as "Automatic" (high
    // byte set) is drawn in the default colour.
    COLORREF HighlightColourToDraw() const;
    COLORREF BookmarkColourToDraw() const;

    void Lock() { EnterCriticalSection(&lock_); }
    void Unlock() { LeaveCriticalSection(&lock_); }

    bool showMessageNumbers;
    bool parametersOnOneLine;
    bool showMessageTimes;
    bool timesSincePreviousRow;  // the time column shows the step from the row above
    bool showPostSendStatus;
    bool alwaysOnTop;
    bool useTransparency;
    int transparencyValue;
    static constexpr int kDefaultTransparencyValue = 200;
    bool warnBeforeClearingMessages;
    COLORREF messageHighlightColour;
    COLORREF bookmarkColour;
    bool autoExpandMessages;
    // The address a message name is looked up at: "%s" stands for the name
    // (see MessageLookupAddress).
    WString lookupAddress;
    bool showHiddenWindows;
    bool autoRefresh;
    bool expandAll;
    int selectedTab;
    StringMap<ClassWatch> classWatches;  // guarded by the lock
    KnownClasses knownClasses;

private:
    CRITICAL_SECTION lock_;
};

typedef ScopedLock<Settings> SettingsLock;
