/*
 * Creates and opens named shared memory and events that only the current user can reach.
 * UserOnlySecurity builds a descriptor once per process that grants full access to the token's
 * user alone; Create and CreateOwnEvent use it and refuse any object of that name that already
 * existed. Open maps an existing section and rejects one smaller than the size asked for. Create
 * and Open call Close first, so a NamedView holds at most one mapping and view.
 */
#include "NamedView.h"
#include <sddl.h>
#include <cwchar>
#include <vector>
#include "DiagLog.h"

namespace {
// "D:P(A;;GA;;;<user>)": a protected list with one entry, the user.
SECURITY_ATTRIBUTES* BuildUserOnlySecurity() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    DWORD size = 0;
    // This first call only reports the size needed; it is expected to fail, so its result is
    // ignored.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    // At least one byte is allocated so data() is valid even when size is 0, in which case got is
    // false.
    std::vector<BYTE> user(size ? size : 1);
    bool got = size && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    wchar_t* sid = nullptr;
    // ConvertSidToStringSidW allocates the SID text, which is freed with LocalFree once it has
    // been copied into text.
    if (!got || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) return nullptr;
    wchar_t text[256];
    _snwprintf(text, 256, L"D:P(A;;GA;;;%s)", sid);
    // _snwprintf may leave no terminator when the text fills all 256 units, so the last unit is
    // zeroed.
    text[255] = 0;
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    // Kept for the life of the process: every object the watcher makes uses it.
    static SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, FALSE};
    attributes.lpSecurityDescriptor = descriptor;
    return &attributes;
}
}  // namespace

SECURITY_ATTRIBUTES* UserOnlySecurity() {
    // Built on the first call only; a failure is kept as null, and later objects are then made
    // with default security.
    static SECURITY_ATTRIBUTES* attributes = BuildUserOnlySecurity();
    return attributes;
}

bool NamedView::Create(const wchar_t* name, size_t bytes) {
    Close();
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, UserOnlySecurity(), PAGE_READWRITE, 0,
                                  static_cast<DWORD>(bytes), name);
    // CreateFileMappingW returns a valid handle for a section that already exists and reports it
    // through GetLastError, which must be read right after the call; such a section is closed and
    // refused.
    if (mapping_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        DiagLog(L"Shared memory %s was made by someone else before us; it is not used", name);
        Close();
        return false;
    }
    // view_ stays null when the mapping failed, so the check below logs both failures with one
    // message.
    if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, bytes);
    if (!view_) {
        DiagLog(L"Shared memory %s could not be made (error %lu)", name, GetLastError());
        Close();
        return false;
    }
    return true;
}

bool NamedView::Open(const wchar_t* name, size_t bytes, Access access) {
    Close();
    // The same rights are used for both opening and mapping; read-only unless ReadWrite is asked
    // for.
    DWORD rights = access == Access::ReadWrite ? FILE_MAP_READ | FILE_MAP_WRITE : FILE_MAP_READ;
    mapping_ = OpenFileMappingW(rights, FALSE, name);
    if (mapping_) view_ = MapViewOfFile(mapping_, rights, 0, 0, bytes);
    // A smaller section of that name is not ours.
    MEMORY_BASIC_INFORMATION region;
    if (!view_ || !VirtualQuery(view_, &region, sizeof region) || region.RegionSize < bytes) {
        Close();
        return false;
    }
    return true;
}

void NamedView::Close() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    // Both handles are nulled so that Close can run again and a later Create or Open starts empty.
    view_ = nullptr;
    mapping_ = nullptr;
}

HANDLE CreateOwnEvent(const wchar_t* name) {
    HANDLE event = CreateEventW(UserOnlySecurity(), FALSE, FALSE, name);
    // Auto-reset and initially unsignalled; an event that already existed is closed and null is
    // returned.
    if (event && GetLastError() == ERROR_ALREADY_EXISTS) {
        DiagLog(L"Event %s was made by someone else before us; it is not used", name);
        CloseHandle(event);
        return nullptr;
    }
    if (!event) DiagLog(L"Event %s could not be made (error %lu)", name, GetLastError());
    return event;
}
