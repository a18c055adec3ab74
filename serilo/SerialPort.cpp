#include "SerialPort.h"

#include <cstdio>

#include "PortRead.h"

namespace {

// Reads return at once with what is there, or after this wait with nothing,
// so the reader thread notices a close promptly.
const DWORD kReadWaitMs = 50;

// A write gets the time its bytes take on the line and this much more: a
// device that holds flow control (RTS/CTS, XOFF), or a line nobody reads,
// cannot stall the user-interface thread for longer.
const DWORD kWriteGraceMs = 1000;
// Start bit, eight data bits, parity and two stop bits at most.
const DWORD kBitsPerByte = 12;

struct HandshakeLines {
    bool xonXoff;
    bool rtsCts;
};

const HandshakeLines kHandshakes[] = {{false, false}, {true, false}, {false, true}, {true, true}};

}  // namespace

SerialPort::SerialPort(HWND notifyWindow, UINT message) : notifyWindow_(notifyWindow), message_(message) {}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::SetSettings(const std::string& settings) {
    DCB probe = {};
    probe.DCBlength = sizeof probe;
    if (!BuildCommDCBA(settings.c_str(), &probe)) return false;
    std::string previous = settings_;
    settings_ = settings;
    if (PortOpen() && !ApplyState()) {
        settings_ = previous;
        ApplyState();
        return false;
    }
    return true;
}

bool SerialPort::SetHandshaking(int mode) {
    if (mode < 0 || mode > 3) return false;
    int previous = handshaking_;
    handshaking_ = mode;
    if (PortOpen() && !ApplyState()) {
        handshaking_ = previous;
        ApplyState();
        return false;
    }
    return true;
}

bool SerialPort::ApplyState() {
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle_, &dcb)) return false;
    if (!BuildCommDCBA(settings_.c_str(), &dcb)) return false;
    const HandshakeLines& lines = kHandshakes[handshaking_];
    dcb.fBinary = TRUE;
    dcb.fOutX = dcb.fInX = lines.xonXoff;
    dcb.fOutxCtsFlow = lines.rtsCts;
    dcb.fRtsControl = lines.rtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.XonLim = 512;
    dcb.XoffLim = 512;
    if (!SetCommState(handle_, &dcb)) return false;
    ApplyTimeouts();
    return true;
}

// Writes are timed by the baud rate in force.
void SerialPort::ApplyTimeouts() {
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    DWORD baudRate = GetCommState(handle_, &dcb) && dcb.BaudRate ? dcb.BaudRate : CBR_110;
    DWORD msPerByte = (kBitsPerByte * 1000 + baudRate - 1) / baudRate;
    COMMTIMEOUTS timeouts = {MAXDWORD, MAXDWORD, kReadWaitMs, msPerByte, kWriteGraceMs};
    SetCommTimeouts(handle_, &timeouts);
}

void SerialPort::SetPortOpen(bool open) {
    if (open && !PortOpen()) Open();
    else if (!open && PortOpen()) Close();
}

bool SerialPort::Open() {
    if (!ClaimPortName()) {
        lastOpenError_ = ERROR_ACCESS_DENIED;
        return false;
    }
    char path[32];
    snprintf(path, sizeof path, "\\\\.\\COM%d", portNumber_);
    // No sharing: a port belongs to one program at a time.
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        lastOpenError_ = GetLastError();
        ReleasePortName();
        return false;
    }
    handle_ = handle;
    lastOpenError_ = 0;
    // The time-outs come with the state; a state the port refuses still gets them.
    if (!ApplyState()) ApplyTimeouts();
    stopReading_ = false;
    notified_ = false;
    reader_ = std::thread(&SerialPort::ReadLoop, this);
    return true;
}

void SerialPort::Close() {
    if (!PortOpen()) return;
    stopReading_ = true;
    if (reader_.joinable()) reader_.join();
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    ReleasePortName();
}

// Windows lets only one handle at a time onto a port, but not every system
// that runs us does; a name per port keeps two copies of Serilo apart there too.
bool SerialPort::ClaimPortName() {
    char name[40];
    snprintf(name, sizeof name, "Serilo-port-COM%d", portNumber_);
    HANDLE claim = CreateMutexA(nullptr, FALSE, name);
    if (claim && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claim);
        return false;
    }
    portName_ = claim;
    return true;
}

void SerialPort::ReleasePortName() {
    if (portName_) CloseHandle(portName_);
    portName_ = nullptr;
}

void SerialPort::ReadLoop() {
    char chunk[4096];
    while (!stopReading_) {
        DWORD got = 0, lineErrors = 0;
        // Line errors are cleared and otherwise ignored, as noise on the line.
        if (!ReadArrived(kSystemPortFunctions, handle_, chunk, sizeof chunk, got, lineErrors)) {
            Sleep(kReadWaitMs);
            continue;
        }
        if (got == 0) continue;
        {
            std::lock_guard<std::mutex> hold(bufferLock_);
            buffer_.append(chunk, got);
        }
        if (!notified_.exchange(true)) PostMessageA(notifyWindow_, message_, kCauseReceived, 0);
    }
}

std::string SerialPort::Input() {
    std::lock_guard<std::mutex> hold(bufferLock_);
    std::string taken;
    taken.swap(buffer_);
    return taken;
}

// The port's write time-outs bound the call: a write that ends with bytes
// left over has timed out.
bool SerialPort::Output(const std::string& text) {
    if (!PortOpen()) return false;
    if (text.empty()) return true;
    DWORD written = 0;
    return WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}
