// Used only while the shared library has no XML reader yet: settings keep
// their defaults and are not written.
#include "DiagLog.h"
#include "Settings.h"

void Settings::Load(const wchar_t* path) { DiagLog(L"No XML reader in this build; %s is not read", path); }

bool Settings::Save(const wchar_t* path) {
    DiagLog(L"No XML reader in this build; %s is not written", path);
    return false;
}
