// CInstanceChecker: one Vistrel per desktop. The first instance claims a
// small named mapping before anything else and later records its main window
// in it; a later one finds the mapping, brings that window forward and ends.
#pragma once
#include <windows.h>
#include "WString.h"

class CInstanceChecker {
public:
    explicit CInstanceChecker(const wchar_t* applicationName);
    ~CInstanceChecker();
    CInstanceChecker(const CInstanceChecker&) = delete;
    CInstanceChecker& operator=(const CInstanceChecker&) = delete;

    // Makes the instance record, empty until TrackFirstInstanceRunning fills
    // it; false when another instance holds it. Creating and finding are one
    // step, so of two instances started at once exactly one makes the record.
    bool ClaimInstance();
    // True when another instance has recorded itself (or is starting).
    bool PreviousInstanceRunning();
    // Brings the running instance's window (or its last active popup) forward;
    // returns that window, or null when it could not be read. An instance that
    // is still starting is given a bounded time to record its window.
    HWND ActivatePreviousInstance();
    // True when the record names a window that no longer exists: the other
    // instance is ending (or hung while ending) and must not stop this start.
    bool PreviousInstanceIsEnding();
    // Takes over the record of an instance that is ending, so that it names
    // this instance's window once TrackFirstInstanceRunning has run.
    void TakeOverRecord();
    // Records this instance's main window in the record it claimed or took over;
    // without one, makes the record first. True when the window was recorded.
    bool TrackFirstInstanceRunning(HWND mainWindow);

    const WString& MappingName() const { return mappingName_; }

private:
    INT32 ReadRecord() const;

    WString mappingName_;
    HANDLE lock_;
    HANDLE existing_ = nullptr;
};
