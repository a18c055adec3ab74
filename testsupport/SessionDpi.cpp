/*
 * SessionDpi changes the current user's LogPixels for its lifetime. The constructor saves the old
 * value, if there was one, and writes the new one. Only if that write succeeded does the
 * destructor put the old value back or delete the value it added. SeeWindowsInTheirOwnPixels sets
 * the process DPI awareness through a function looked up at run time.
 */
#include "SessionDpi.h"

namespace testsupport {
namespace {
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
const wchar_t kValue[] = L"LogPixels";
}  // namespace

SessionDpi::SessionDpi(UINT dpi) {
    HKEY key = nullptr;
    // Creates the key if it is missing; on failure applied_ stays false and the destructor does
    // nothing.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    DWORD size = sizeof oldValue_;
    DWORD type = 0;
    hadValue_ = RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&oldValue_), &size) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD;
    DWORD value = dpi;
    applied_ = RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
               ERROR_SUCCESS;
    RegCloseKey(key);
}

SessionDpi::~SessionDpi() {
    if (!applied_) return;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (hadValue_)
        RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&oldValue_), sizeof oldValue_);
    else
        RegDeleteValueW(key, kValue);
    RegCloseKey(key);
}

}  // namespace testsupport

namespace testsupport {
void SeeWindowsInTheirOwnPixels() {
    typedef BOOL(WINAPI * SetAwareness)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Looked up rather than linked, so a user32 without the function leaves set null and nothing
    // is done.
    auto set = reinterpret_cast<SetAwareness>(GetProcAddress(user32, "SetProcessDpiAwarenessContext"));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then the first per-monitor kind.
    if (set && !set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))))
        set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)));
}
}  // namespace testsupport
