#include "HookInstall.h"
#include "DiagLog.h"
#include "HookOwner.h"
#include "HookProcedures.h"
#include "SharedState.h"

namespace {
struct HookRow {
    int type;
    HOOKPROC procedure;
    volatile LONG SharedHookState::*slot;
    const wchar_t* failure;
};

// In the order of installation and of removal.
const HookRow kHooks[] = {
    {WH_GETMESSAGE, GetMessageProc, &SharedHookState::getMessageHook, L"Failed to set WH_GETMESSAGE"},
    {WH_CALLWNDPROC, CallWndProcProc, &SharedHookState::callWndProcHook, L"Failed to set WH_CALLWNDPROC"},
    {WH_CALLWNDPROCRET, CallWndRetProc, &SharedHookState::callWndProcRetHook, L"Failed to set WH_CALLWNDPROCRET"},
    {WH_CBT, CbtProc, &SharedHookState::cbtHook, L"Failed to set WH_CBT"},
};
constexpr int kHookCount = sizeof kHooks / sizeof kHooks[0];

// Undoes the hooks of rows [0, count) that this call installed; their slots
// go back to 0 so that a later call can install them again.
void RollBack(const bool* installedNow, int count) {
    for (int row = 0; row < count; ++row) {
        if (!installedNow[row]) continue;
        volatile LONG& slot = g_shared.*kHooks[row].slot;
        UnhookWindowsHookEx(HookOf(slot));
        slot = 0;
    }
}

bool AnySlotTaken() {
    for (const HookRow& row : kHooks) {
        if (g_shared.*row.slot != 0) return true;
    }
    return false;
}

// The hooks of a watcher that ended without removing them (killed, crashed)
// are gone from the system on Windows but not from the slots. Some systems
// (Wine) keep such hooks running; removing them once more is harmless where
// they are gone already.
void ForgetStaleHooks() {
    if (!AnySlotTaken() || HooksClaimed()) return;
    DiagLog(L"Hooks left by a watcher that has ended are gone; installing afresh");
    for (const HookRow& row : kHooks) {
        volatile LONG& slot = g_shared.*row.slot;
        if (slot) UnhookWindowsHookEx(HookOf(slot));
        slot = 0;
    }
}
}  // namespace

BOOL InstallHooks(HINSTANCE library) {
    ForgetStaleHooks();
    bool installedNow[kHookCount] = {};
    for (int row = 0; row < kHookCount; ++row) {
        volatile LONG& slot = g_shared.*kHooks[row].slot;
        if (slot != 0) continue;
        HHOOK hook = SetWindowsHookExW(kHooks[row].type, kHooks[row].procedure, library, 0);
        if (!hook) {
            DiagLog(L"%s", kHooks[row].failure);
            RollBack(installedNow, row);
            return FALSE;
        }
        slot = HandleField(hook);
        installedNow[row] = true;
    }
    for (bool installed : installedNow) {
        if (installed) ClaimHooks();
    }
    return TRUE;
}

BOOL RemoveHooks() {
    BOOL allRemoved = TRUE;
    for (const HookRow& row : kHooks) {
        volatile LONG& slot = g_shared.*row.slot;
        if (slot == 0) continue;
        if (!UnhookWindowsHookEx(HookOf(slot))) allRemoved = FALSE;
        slot = 0;
    }
    ReleaseHooksClaim();
    return allRemoved;
}
