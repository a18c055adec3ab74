// A message-only window whose procedure finds its owner in the window's user
// data: how a part of the program takes turns from the message loop (posted
// messages, timers) without subclassing a control of its own.
#pragma once
#include <windows.h>

// Registers `className` for `procedure` (once per process) and makes the
// window; null when it cannot be made, and the caller says what it goes
// without.
HWND CreateMessageWorker(const wchar_t* className, WNDPROC procedure, void* owner);

// The owner given to CreateMessageWorker, or null before it is set.
template <class Owner>
Owner* MessageWorkerOwner(HWND worker) {
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(worker, GWLP_USERDATA));
}
