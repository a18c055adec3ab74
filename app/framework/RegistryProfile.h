// RegistryProfile: the application's values in the registry, under
// HKEY_CURRENT_USER\Software\<company>\<application>\<section>.
#pragma once
#include <windows.h>
#include "WString.h"

class RegistryProfile {
public:
    void SetRegistryKey(const wchar_t* company, const wchar_t* application);
    // The key path below HKEY_CURRENT_USER, without a section.
    const WString& BasePath() const { return basePath_; }

    int GetInt(const wchar_t* section, const wchar_t* entry, int defaultValue) const;
    bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) const;
    WString GetString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue) const;
    bool WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) const;
    bool HasEntry(const wchar_t* section, const wchar_t* entry) const;

private:
    HKEY OpenSection(const wchar_t* section, bool create) const;
    WString basePath_;
};
