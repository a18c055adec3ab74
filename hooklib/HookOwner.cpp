#include "HookOwner.h"
#include <windows.h>

namespace {
// One per session, as the hooks are one per desktop.
const wchar_t kClaimName[] = L"Local\\VistrelHookU-hooks-installed";

HANDLE g_claim;  // this process's hold on the name, while its hooks are in
}  // namespace

void ClaimHooks() {
    if (!g_claim) g_claim = CreateEventW(nullptr, TRUE, FALSE, kClaimName);
}

void ReleaseHooksClaim() {
    if (!g_claim) return;
    CloseHandle(g_claim);
    g_claim = nullptr;
}

bool HooksClaimed() {
    if (g_claim) return true;
    HANDLE existing = OpenEventW(SYNCHRONIZE, FALSE, kClaimName);
    if (!existing) return GetLastError() != ERROR_FILE_NOT_FOUND;  // there, but not ours to open
    CloseHandle(existing);
    return true;
}
