// Helpers for tests that need real windows and real processes.
#pragma once
#include <windows.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// Folder of the running test program (where the suite's binaries lie).
std::wstring ExeDirectory();
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// A fresh, empty folder under the system's temporary folder.
std::wstring MakeTempFolder(const wchar_t* tag);
void DeleteFolderTree(const std::wstring& folder);

std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string Narrow(const std::wstring& wide);   // to UTF-8
std::wstring Widen(const std::string& utf8);    // from UTF-8

// Window handles as the helper processes print and read them (hex).
std::string HexOf(HWND hwnd);
HWND WindowFromHex(const std::string& hex);

// Dispatches this thread's messages until done() holds or the time is up.
// done() is looked at whenever messages came or 10 ms passed, or with a
// period no sooner than periodMs after the end of the previous look: a look
// that asks another process's busy thread many questions leaves it free in
// between. done() is looked at once more when the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD periodMs = 0);
void PumpFor(DWORD milliseconds);

// A top-level or child window of this process, destroyed with the object.
// Registers a plain window class on first use when the class is unknown.
class TestWindow {
public:
    TestWindow(const wchar_t* className, const wchar_t* title = L"", DWORD style = WS_OVERLAPPEDWINDOW,
               HWND parent = nullptr, DWORD exStyle = 0, int x = 0, int y = 0, int width = 200, int height = 100,
               UINT_PTR id = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return hwnd_; }
    operator HWND() const { return hwnd_; }

    // The class that TestWindow registers for a name that has no class yet.
    static void EnsureClass(const wchar_t* className);

private:
    HWND hwnd_;
};

// A child process whose standard input and output are pipes: tests send it
// command lines and read its answers line by line.
class HelperProcess {
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // commandLine: the program and its arguments; the program path is quoted here.
    bool Start(const std::wstring& program, const std::wstring& arguments = L"",
               const std::wstring& workingFolder = L"");
    bool WriteLine(const std::string& line);
    // Next line of output without its line end; false when none came in time.
    bool ReadLine(std::string& line, DWORD timeoutMs);
    // Sends a command and returns the first answer line (empty on time-out).
    std::string Ask(const std::string& command, DWORD timeoutMs = 5000);
    // Waits for the process to end; false on time-out.
    bool Wait(DWORD timeoutMs);
    DWORD ExitCode() const;
    void Kill();
    DWORD ProcessId() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const;

private:
    void ReaderLoop();

    PROCESS_INFORMATION info_ = {};
    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> lines_;
    bool closed_ = false;
};

}  // namespace testsupport
