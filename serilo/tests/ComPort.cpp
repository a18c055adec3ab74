/*
 * Drives a real serial port from the test's side of the line. The constructor opens it with no
 * sharing and sets 9600 baud, no parity, 8 data bits and 1 stop bit. Read and Discard poll with
 * short blocking reads, and Write loops until every byte has gone or a write fails.
 */
#include "ComPort.h"

#include <cstdio>

ComPort::ComPort(int number) {
    wchar_t path[32];
    swprintf(path, 32, L"\\\\.\\COM%d", number);
    handle_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (!IsOpen()) return;
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    GetCommState(handle_, &dcb);
    BuildCommDCBW(L"9600,N,8,1", &dcb);
    SetCommState(handle_, &dcb);
    // With both read totals at MAXDWORD and a 50 ms constant, each ReadFile returns at once with
    // what is waiting, or waits up to 50 ms for one byte; the zero write fields give writes no
    // time-out.
    COMMTIMEOUTS timeouts = {MAXDWORD, MAXDWORD, 50, 0, 0};
    SetCommTimeouts(handle_, &timeouts);
}

ComPort::~ComPort() {
    if (IsOpen()) CloseHandle(handle_);
}

bool ComPort::Write(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
            return false;
        done += written;
    }
    return true;
}

std::string ComPort::Read(size_t want, DWORD timeoutMs) {
    std::string got;
    DWORD start = GetTickCount();
    char chunk[4096];
    // Each pass can append up to 4096 bytes, so the result may hold more than want; the unsigned
    // tick difference stays right across a GetTickCount wrap.
    while (got.size() < want && GetTickCount() - start < timeoutMs) {
        DWORD count = 0;
        if (ReadFile(handle_, chunk, sizeof chunk, &count, nullptr) && count) got.append(chunk, count);
    }
    return got;
}

// A want of SIZE_MAX can never be met, so this always drains the line for the full 100 ms.
void ComPort::Discard() { Read(static_cast<size_t>(-1), 100); }

bool ComPort::SendBreak() {
    if (!SetCommBreak(handle_)) return false;
    Sleep(50);  // a break lasts longer than a character
    return ClearCommBreak(handle_) != FALSE;
}
