// CInstanceChecker: one Vistrel per desktop. The first instance keeps a small
// named mapping that holds its main window; a later one finds the mapping,
// brings that window forward and ends.
#pragma once
#include <windows.h>
#include "WString.h"

class CInstanceChecker {
public:
    explicit CInstanceChecker(const wchar_t* applicationName);
    ~CInstanceChecker();
    CInstanceChecker(const CInstanceChecker&) = delete;
    CInstanceChecker& operator=(const CInstanceChecker&) = delete;

    // True when another instance has recorded itself.
    bool PreviousInstanceRunning();
    // Brings the running instance's window (or its last active popup) forward;
    // returns that window, or null when it could not be read.
    HWND ActivatePreviousInstance();
    // True when the record names a window that no longer exists: the other
    // instance is ending (or hung while ending) and must not stop this start.
    bool PreviousInstanceIsEnding();
    // Records this instance's main window; true when this call created the record.
    bool TrackFirstInstanceRunning(HWND mainWindow);

    const WString& MappingName() const { return mappingName_; }

private:
    WString mappingName_;
    HANDLE lock_;
    HANDLE existing_ = nullptr;
};
