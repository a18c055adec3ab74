/*
 * Registers the class once, creates a message-only window under HWND_MESSAGE and stores the owner
 * in its user data after creation, so messages sent during creation see a null owner.
 */
#include "MessageWorker.h"

HWND CreateMessageWorker(const wchar_t* className, WNDPROC procedure, void* owner) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);  // fails harmlessly once registered
    HWND worker = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (worker) SetWindowLongPtrW(worker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return worker;
}
