// Where the test script unpacked the release zips, and what it expects of
// them, handed over in environment variables.
#pragma once
#include <windows.h>
#include <string>

inline std::wstring ReleaseSetting(const char* name) {
    wchar_t value[1024] = {};
    std::wstring wideName(name, name + strlen(name));
    DWORD length = GetEnvironmentVariableW(wideName.c_str(), value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}
