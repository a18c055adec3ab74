/*
 * Reads and writes DWORD and string values under HKEY_CURRENT_USER, below the path set by
 * SetRegistryKey. Each call opens the section key, does one query or set, and closes it again.
 */
#include "RegistryProfile.h"

void RegistryProfile::SetRegistryKey(const wchar_t* company, const wchar_t* application) {
    basePath_.Format(L"Software\\%s\\%s", company, application);
}

HKEY RegistryProfile::OpenSection(const wchar_t* section, bool create) const {
    // With no base path set, every read returns its default and every write and HasEntry returns
    // false.
    if (basePath_.IsEmpty()) return nullptr;
    WString path = basePath_ + L"\\" + section;
    HKEY key = nullptr;
    // Writes create the section key when it is missing; reads only open it, read-only, so a
    // missing section gives the default.
    LONG status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                                           &key, nullptr)
                         : RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

int RegistryProfile::GetInt(const wchar_t* section, const wchar_t* entry, int defaultValue) const {
    HKEY key = OpenSection(section, false);
    if (!key) return defaultValue;
    DWORD value = 0, type = 0, size = sizeof value;
    LONG status = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A value of another type, such as a string, gives the default rather than a converted number.
    return status == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int>(value) : defaultValue;
}

bool RegistryProfile::WriteInt(const wchar_t* section, const wchar_t* entry, int value) const {
    HKEY key = OpenSection(section, true);
    if (!key) return false;
    DWORD data = static_cast<DWORD>(value);
    LONG status = RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

WString RegistryProfile::GetString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue) const {
    HKEY key = OpenSection(section, false);
    if (!key) return defaultValue;
    wchar_t buffer[1024] = {};
    // One character stays free, and the buffer starts zeroed, so a stored string without a
    // terminator still ends. A value of 1023 characters or more fails with ERROR_MORE_DATA and
    // gives the default.
    DWORD type = 0, size = sizeof buffer - sizeof(wchar_t);
    LONG status = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? WString(buffer) : WString(defaultValue);
}

bool RegistryProfile::WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) const {
    HKEY key = OpenSection(section, true);
    if (!key) return false;
    // The size counts the terminating null, as REG_SZ data should.
    DWORD size = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    LONG status = RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool RegistryProfile::HasEntry(const wchar_t* section, const wchar_t* entry) const {
    HKEY key = OpenSection(section, false);
    if (!key) return false;
    // True for a value of any type, even one that GetInt or GetString would reject.
    LONG status = RegQueryValueExW(key, entry, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
