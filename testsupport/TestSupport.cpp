/*
 * Holds the general test helpers: paths and files, UTF-8 conversion, hex window handles, message
 * pumping while waiting, plain windows, and HelperProcess, which drives a helper program over
 * pipes. PumpUntil underlies every wait, so a test's own windows keep painting and answering while
 * it waits. HelperProcess is used by calling Start, then WriteLine or Ask with ReadLine. A reader
 * thread fills a queue of lines under a mutex, and the destructor ends the child and joins the
 * reader.
 */
#include "TestSupport.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testsupport {

std::wstring ExeDirectory() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, length);
    // Drops the file name, keeping everything before the last backslash.
    return full.substr(0, full.find_last_of(L'\\'));
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    // An empty folder yields the name alone, and a folder that already ends in a backslash gets no
    // second one.
    if (folder.empty() || folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

std::wstring MakeTempFolder(const wchar_t* tag) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Shared by all threads and incremented atomically, so each call within a process gets its own
    // number; the process id keeps different processes apart.
    static LONG counter;
    wchar_t name[MAX_PATH];
    // The temp path ends in a backslash, so the parts join as base, tag, "-", process id, "-",
    // count.
    _snwprintf(name, MAX_PATH, L"%ls%ls-%lu-%ld", base, tag, GetCurrentProcessId(), InterlockedIncrement(&counter));
    std::wstring folder(name);
    // Clears a folder of the same name left by an earlier process that had the same id.
    DeleteFolderTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void DeleteFolderTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Skips the entries for the folder itself and its parent, which would otherwise make
            // the recursion endless.
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) DeleteFolderTree(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // The folder is removed after its contents; failures anywhere are ignored.
    RemoveDirectoryW(folder.c_str());
}

std::string ReadFileBytes(const std::wstring& path) {
    // The share modes let the read go ahead while another process still has the file open for
    // writing or deleting.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file reads as empty, just like an empty file.
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS replaces any existing file and truncates it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    // CloseHandle comes first in the &&, so the handle is closed even when the write failed.
    return CloseHandle(file) && ok;
}

std::string Narrow(const std::wstring& wide) {
    // Empty input returns at once, because the conversion functions fail on a zero length.
    if (wide.empty()) return std::string();
    // The first call measures the output and the second fills it.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), &out[0], bytes, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(units, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], units);
    return out;
}

std::string HexOf(HWND hwnd) {
    char hex[32];
    // Uses the same format as the helper's AnswerHex, lowercase with no prefix, so each side can
    // read the other's handles.
    snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hwnd)));
    return hex;
}

HWND WindowFromHex(const std::string& hex) {
    // Text that is not hex gives 0, a null handle.
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(strtoull(hex.c_str(), nullptr, 16)));
}

namespace {
void DispatchWaitingMessages() {
    MSG msg;
    // Takes every message waiting for the calling thread, whether for one of its windows or for
    // none.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD periodMs) {
    // Unsigned tick differences stay correct across a GetTickCount wrap.
    const DWORD start = GetTickCount();
    DWORD lookEnded = start;
    bool looked = false;
    for (;;) {
        DispatchWaitingMessages();
        // The first pass always looks; after that, done() runs at most once every periodMs.
        const bool lookDue = !looked || GetTickCount() - lookEnded >= periodMs;
        if (lookDue) {
            if (done()) return true;
            looked = true;
            lookEnded = GetTickCount();
        }
        // At the timeout, done() gets one last call unless this pass has just made one. With
        // timeoutMs 0 it runs once, and the result is false if that call failed.
        if (GetTickCount() - start >= timeoutMs) return !lookDue && done();
        // Sleeps up to 10 ms, or less when input arrives, so messages are still dispatched
        // promptly.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD milliseconds) {
    // A condition that never holds makes the loop pump for the full time.
    PumpUntil([] { return false; }, milliseconds);
}

void TestWindow::EnsureClass(const wchar_t* className) {
    WNDCLASSEXW existing = {sizeof existing};
    // Looks first among the system classes, such as the standard controls, then among this
    // module's, so an existing class is used as it is.
    if (GetClassInfoExW(nullptr, className, &existing) || GetClassInfoExW(GetModuleHandleW(nullptr), className, &existing))
        return;
    WNDCLASSEXW wc = {sizeof wc};
    // Windows of a class registered here get only default processing.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The standard colour index plus one, used as a class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

TestWindow::TestWindow(const wchar_t* className, const wchar_t* title, DWORD style, HWND parent, DWORD exStyle, int x,
                       int y, int width, int height, UINT_PTR id) {
    EnsureClass(className);
    // id goes through the menu parameter, which for a child window is its control id; a failed
    // creation leaves hwnd_ null.
    hwnd_ = CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent,
                            reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    // The window may already be gone, destroyed with its parent or by the test.
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HelperProcess::~HelperProcess() {
    // The order matters. The child is ended first, then the write pipe is closed. The reader
    // thread ends once its ReadFile fails, since no open write end of the output pipe is left, and
    // only then is the handle it reads from closed.
    Kill();
    if (toChild_) CloseHandle(toChild_);
    if (reader_.joinable()) reader_.join();
    if (fromChild_) CloseHandle(fromChild_);
    if (info_.hThread) CloseHandle(info_.hThread);
    if (info_.hProcess) CloseHandle(info_.hProcess);
}

bool HelperProcess::Start(const std::wstring& program, const std::wstring& arguments,
                          const std::wstring& workingFolder) {
    // Both pipes are made with inheritable handles so that the child can take its ends.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &toChild_, &inherit, 0)) return false;
    if (!CreatePipe(&fromChild_, &childOut, &inherit, 0)) return false;
    // The parent's ends must not pass to the child, because a child holding the write end of its
    // own standard input would never see that input end.
    SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    // Errors go straight to the test's own standard error.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write into the command line, so it gets a writable copy.
    std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back(0);
    BOOL started = CreateProcessW(program.c_str(), mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info_);
    // The parent drops its copies of the child's ends, so the reader sees the output pipe close
    // when the child exits.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) return false;
    // Started only once the process is running; the destructor joins it.
    reader_ = std::thread(&HelperProcess::ReaderLoop, this);
    return true;
}

void HelperProcess::ReaderLoop() {
    std::string partial;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(fromChild_, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        // Held while the chunk is split, so ReadLine never sees a half-added line.
        std::lock_guard<std::mutex> lock(mutex_);
        for (DWORD i = 0; i < read; ++i) {
            if (chunk[i] == '\n') {
                // A CRLF line ending loses its CR.
                if (!partial.empty() && partial.back() == '\r') partial.pop_back();
                lines_.push_back(partial);
                partial.clear();
            } else {
                partial += chunk[i];
            }
        }
        // Wakes ReadLine after every chunk, whether or not a whole line came.
        arrived_.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A last line without a newline is still kept when the pipe closes.
    if (!partial.empty()) lines_.push_back(partial);
    // Set under the lock together with the last line, so ReadLine stops waiting once nothing more
    // can come.
    closed_ = true;
    arrived_.notify_all();
}

bool HelperProcess::WriteLine(const std::string& line) {
    std::string bytes = line + "\n";
    DWORD written = 0;
    // False once toChild_ is gone or when the pipe took fewer bytes than were sent.
    return toChild_ && WriteFile(toChild_, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool HelperProcess::ReadLine(std::string& line, DWORD timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Wakes for a queued line, closed output or the timeout; lines queued before the close are
    // still returned.
    arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !lines_.empty() || closed_; });
    if (lines_.empty()) return false;
    line = lines_.front();
    lines_.pop_front();
    return true;
}

std::string HelperProcess::Ask(const std::string& command, DWORD timeoutMs) {
    std::string answer;
    // Returns the oldest unread line, so earlier lines such as the helper's "ready" must be read
    // first or they come back as this answer. A failure and an empty answer both give an empty
    // string.
    if (!WriteLine(command) || !ReadLine(answer, timeoutMs)) return std::string();
    return answer;
}

bool HelperProcess::Wait(DWORD timeoutMs) {
    // True only when the process has ended within the timeout.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD HelperProcess::ExitCode() const {
    // Stays STILL_ACTIVE when there is no process.
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

bool HelperProcess::Running() const { return info_.hProcess && ExitCode() == STILL_ACTIVE; }

void HelperProcess::Kill() {
    if (Running()) {
        // Exit code 9, then waits up to 5 s for the process to end.
        TerminateProcess(info_.hProcess, 9);
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

}  // namespace testsupport
