// The test's own end of a serial line.
#pragma once
#include <windows.h>

#include <string>

class ComPort {
public:
    explicit ComPort(int number);
    ~ComPort();
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Write(const std::string& bytes);
    // Everything that arrives until want bytes came or the time is up.
    std::string Read(size_t want, DWORD timeoutMs);
    void Discard();
    // Holds the line in the break state for a moment.
    bool SendBreak();

private:
    HANDLE handle_;
};
