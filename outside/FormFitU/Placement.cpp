/*
 * Stores a window's frame under a registry key as five DWORD values and reads them back with
 * checks on their type and range. CurrentPlacement takes the normal frame even from a minimized or
 * maximized window, so what is saved is the size to restore. FitIntoMonitor pulls a loaded frame
 * into the nearest monitor's work area before it is applied.
 */
#include "Placement.h"
#include "DiagLog.h"

namespace {
// The order of these names matches the values arrays in both Load and Save: x, y, width, height,
// maximized.
const wchar_t* const kNames[] = {L"x", L"y", L"width", L"height", L"maximized"};

// A missing value returns false without a log entry. A value of the wrong type or size is logged,
// and the placement is not used.
bool ReadNumber(HKEY key, const wchar_t* name, LONG& value, const std::wstring& subKey) {
    DWORD type = 0, data = 0, size = sizeof data;
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof data) {
        DiagLog(L"FormFit: value \"%s\" under %s is not a number; the saved placement is not used", name,
                subKey.c_str());
        return false;
    }
    value = static_cast<LONG>(data);
    return true;
}
}  // namespace

bool LoadPlacement(HKEY root, const std::wstring& subKey, Placement& placement) {
    HKEY key;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    LONG values[5] = {};
    bool complete = true;
    // The loop stops at the first value that is missing or unreadable.
    for (int i = 0; i < 4 && complete; ++i) complete = ReadNumber(key, kNames[i], values[i], subKey);
    // The maximized flag is optional; when it is missing or unreadable it counts as not maximized.
    if (complete && !ReadNumber(key, kNames[4], values[4], subKey)) values[4] = 0;
    RegCloseKey(key);
    if (!complete) return false;
    // A width or height outside 1..100000 rejects the whole saved placement.
    if (values[2] <= 0 || values[3] <= 0 || values[2] > 100000 || values[3] > 100000) {
        DiagLog(L"FormFit: saved size %ld x %ld under %s is not usable", values[2], values[3], subKey.c_str());
        return false;
    }
    // Converts position and size into a rectangle: x 100, y 50, width 640, height 480 gives {100,
    // 50, 740, 530}.
    placement.frame = {values[0], values[1], values[0] + values[2], values[1] + values[3]};
    placement.maximized = values[4] != 0;
    return true;
}

bool SavePlacement(HKEY root, const std::wstring& subKey, const Placement& placement) {
    HKEY key;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        DiagLog(L"FormFit: cannot create the key %s", subKey.c_str());
        return false;
    }
    const RECT& r = placement.frame;
    LONG values[5] = {r.left, r.top, r.right - r.left, r.bottom - r.top, placement.maximized ? 1 : 0};
    bool written = true;
    for (int i = 0; i < 5; ++i) {
        DWORD data = static_cast<DWORD>(values[i]);
        written &= RegSetValueExW(key, kNames[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                  sizeof data) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!written) DiagLog(L"FormFit: could not write the placement under %s", subKey.c_str());
    return written;
}

Placement CurrentPlacement(HWND window) {
    Placement placement;
    WINDOWPLACEMENT wp = {sizeof wp};
    placement.maximized = IsZoomed(window) != FALSE;
    // For a minimized or maximized window, the restored frame is saved rather than the current
    // one.
    if (IsIconic(window) || IsZoomed(window)) {
        GetWindowPlacement(window, &wp);
        placement.frame = wp.rcNormalPosition;
    } else {
        GetWindowRect(window, &placement.frame);
    }
    return placement;
}

// With a work area 0..1920 wide, a frame at left 1800 and 400 wide moves to left 1520. A frame
// wider than the work area is first narrowed to its width.
RECT FitIntoMonitor(RECT frame) {
    MONITORINFO info = {sizeof info};
    if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &info)) return frame;
    const RECT& area = info.rcWork;
    LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (width > area.right - area.left) width = area.right - area.left;
    if (height > area.bottom - area.top) height = area.bottom - area.top;
    LONG left = frame.left, top = frame.top;
    if (left + width > area.right) left = area.right - width;
    if (top + height > area.bottom) top = area.bottom - height;
    if (left < area.left) left = area.left;
    if (top < area.top) top = area.top;
    return {left, top, left + width, top + height};
}
