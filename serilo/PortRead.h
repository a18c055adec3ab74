// Reading what has arrived on a serial port, through a line that may report
// errors (parity, framing, overrun, break).
#pragma once
#include <windows.h>

// The two system calls the reader makes, so that a test can stand in for a port.
struct PortFunctions {
    BOOL(WINAPI* read)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI* clearErrors)(HANDLE, LPDWORD, LPCOMSTAT);
};

extern const PortFunctions kSystemPortFunctions;

// Reads up to size bytes into buffer; got tells how many came. False when the
// read failed. With abort-on-error set, a line error makes the system fail
// every read until the errors are cleared, so a failed read clears them here
// and the next read goes on; lineErrors gets the CE_ flags that were cleared.
bool ReadArrived(const PortFunctions& port, HANDLE handle, char* buffer, DWORD size, DWORD& got, DWORD& lineErrors);
