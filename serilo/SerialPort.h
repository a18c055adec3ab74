// The serial component: opens COM1 to COM20, takes settings in the
// "baud,parity,data,stop" form, buffers what arrives on a reader thread and
// tells a window on its own thread that characters are waiting.
#pragma once
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class SerialPort {
public:
    // Cause passed with the notification when characters were received.
    static const int kCauseReceived = 2;

    // notifyWindow gets message (WPARAM cause, 0) while characters wait.
    SerialPort(HWND notifyWindow, UINT message);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    void SetPortNumber(int number) { portNumber_ = number; }
    // Refused settings leave the last accepted ones in force.
    bool SetSettings(const std::string& settings);
    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both.
    bool SetHandshaking(int mode);
    // Opens or closes the port; read PortOpen() to learn the outcome.
    void SetPortOpen(bool open);
    bool PortOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD LastOpenError() const { return lastOpenError_; }

    // Takes everything received so far.
    std::string Input();
    // False when the port is closed or did not take all of the text in time.
    bool Output(const std::string& text);

    // Called by the window when it handles the notification, so that the
    // next arrival notifies again.
    void NotificationTaken() { notified_ = false; }

private:
    bool Open();
    void Close();
    bool ApplyState();
    void ApplyTimeouts();
    void ReadLoop();
    bool ClaimPortName();
    void ReleasePortName();

    HWND notifyWindow_;
    UINT message_;
    int portNumber_ = 1;
    std::string settings_ = "9600,N,8,1";
    int handshaking_ = 0;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    HANDLE portName_ = nullptr;
    DWORD lastOpenError_ = 0;

    std::thread reader_;
    std::atomic<bool> stopReading_{false};
    std::atomic<bool> notified_{false};
    std::mutex bufferLock_;
    std::string buffer_;
};
