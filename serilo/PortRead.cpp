/*
 * Reads whatever has arrived through the swappable pair of system calls. After a failed read it
 * clears the port's line errors so that the next read can go on.
 */
#include "PortRead.h"

const PortFunctions kSystemPortFunctions = {ReadFile, ClearCommError};

bool ReadArrived(const PortFunctions& port, HANDLE handle, char* buffer, DWORD size, DWORD& got, DWORD& lineErrors) {
    got = 0;
    lineErrors = 0;
    if (port.read(handle, buffer, size, &got, nullptr)) return true;
    got = 0;
    COMSTAT status = {};
    if (!port.clearErrors(handle, &lineErrors, &status)) lineErrors = 0;
    return false;
}
