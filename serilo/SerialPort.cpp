#include "SerialPort.h"

#include <cstdio>

namespace {

// Reads return at once with what is there, or after this wait with nothing,
// so the reader thread notices a close promptly.
const DWORD kReadWaitMs = 50;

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
    return SetCommState(handle_, &dcb) != FALSE;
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
    ApplyState();
    COMMTIMEOUTS timeouts = {MAXDWORD, MAXDWORD, kReadWaitMs, 0, 0};
    SetCommTimeouts(handle_, &timeouts);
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
        DWORD got = 0;
        if (!ReadFile(handle_, chunk, sizeof chunk, &got, nullptr)) {
            Sleep(kReadWaitMs);  // a line error; the port may recover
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

bool SerialPort::Output(const std::string& text) {
    if (!PortOpen()) return false;
    size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle_, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}
