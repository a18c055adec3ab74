// Whether the hooks in the shared slots still belong to a running watcher.
// The system removes a process's hooks when it ends, however it ends, but the
// shared slots keep their handles for as long as any process has the library
// mapped. The process that installs the hooks therefore holds a named object
// for as long as they are in; when no process holds it, the slots are stale.
#pragma once

// For the installing process, once all its hooks are in.
void ClaimHooks();
// For the installing process, once its hooks are out.
void ReleaseHooksClaim();
// True while some running process holds the claim.
bool HooksClaimed();
