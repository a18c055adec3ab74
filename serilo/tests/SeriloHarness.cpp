/*
 * Runs Serilo.exe as a child process in its own temporary folder, optionally seeded with a config
 * file, and finds its main, advanced and About windows by process id and window class. Start must
 * come before any control method, since it looks up the window handles they use; controls are then
 * read and driven by id through window messages. Free helpers write and read the CRLF config file,
 * wait for and dismiss message boxes and build the startup link path. The destructor closes a
 * running process, kills it if it outlives the close, and deletes the folder.
 */
#include "SeriloHarness.h"

#include <shlobj.h>

#include "ControlIds.h"

using namespace testsupport;

namespace {

// Carries the criteria into MatchWindow through the EnumWindows parameter and brings the match
// back in found.
struct Search {
    DWORD pid;
    const wchar_t* className;
    const wchar_t* title;
    bool mustBeVisible;
    HWND found;
};

// Returns FALSE at the first match to stop the enumeration; the class compares without case, the
// title exactly, and a null title matches any.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    Search& search = *reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search.pid) return TRUE;
    wchar_t text[256] = L"";
    GetClassNameW(window, text, 256);
    if (_wcsicmp(text, search.className) != 0) return TRUE;
    if (search.title) {
        GetWindowTextW(window, text, 256);
        if (wcscmp(text, search.title) != 0) return TRUE;
    }
    if (search.mustBeVisible && !IsWindowVisible(window)) return TRUE;
    search.found = window;
    return FALSE;
}

// Only top-level windows are searched, and nullptr comes back when none matches.
HWND FindProcessWindow(DWORD pid, const wchar_t* className, const wchar_t* title, bool mustBeVisible) {
    Search search = {pid, className, title, mustBeVisible, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// At most 1023 characters are read; if the call times out the text stays empty.
std::string WindowText(HWND window) {
    wchar_t text[1024] = L"";
    DWORD_PTR ignored = 0;
    // Not SMTO_ABORTIFHUNG: on a loaded machine Serilo's thread can be busy
    // starting up for longer than the system's "hung" limit, and the test
    // would read an empty text instead of waiting for the real one.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &ignored);
    return Narrow(text);
}

}  // namespace

std::vector<std::string> DefaultConfig() {
    return {"COM1", "9600", "None", "1", "8 bits", "None", "0", "0", "CR", "", "", "", "", "", "", "", "",
            "0",    "0",    "0",    "0", "0",      "0",    "0", "F2", "Alt+F2", "", "", "0", "0"};
}

// An empty config writes no file, so Serilo starts without one.
SeriloProcess::SeriloProcess(const std::vector<std::string>& config) : folder_(MakeTempFolder(L"serilo")) {
    if (!config.empty()) WriteConfigFile(ConfigPath(), config);
}

// Close waits up to 15 s; whatever happens, the folder is deleted.
SeriloProcess::~SeriloProcess() {
    if (process_ && process_->Running()) {
        Close();
        if (process_->Running()) process_->Kill();
    }
    DeleteFolderTree(folder_);
}

std::wstring SeriloProcess::ConfigPath() const { return JoinPath(folder_, L"serilo.cfg"); }

// The handles are reset first so a failed start leaves none from an earlier run.
bool SeriloProcess::Start() {
    main_ = advanced_ = nullptr;
    process_.reset(new HelperProcess);
    if (!process_->Start(JoinPath(ExeDirectory(), L"Serilo.exe"), L"", folder_)) return false;
    DWORD pid = process_->ProcessId();
    // The About window is made once the settings are in place.
    bool ready = PumpUntil([&] { return FindProcessWindow(pid, L"" SERILO_ABOUT_CLASS, nullptr, false) != nullptr; },
                           15000);
    main_ = FindProcessWindow(pid, L"" SERILO_MAIN_CLASS, nullptr, false);
    advanced_ = FindProcessWindow(pid, L"" SERILO_ADVANCED_CLASS, nullptr, false);
    return ready && main_ && advanced_;
}

// Returns true when there is nothing to close; otherwise whether the process ended within 15 s.
bool SeriloProcess::Close() {
    if (!process_ || !process_->Running()) return true;
    PostMessageW(main_, WM_CLOSE, 0, 0);
    return process_->Wait(15000);
}

// The main window is searched first, so an id present in both resolves there.
HWND SeriloProcess::Control(int id) const {
    HWND control = GetDlgItem(main_, id);
    return control ? control : GetDlgItem(advanced_, id);
}

std::string SeriloProcess::Text(int id) const { return WindowText(Control(id)); }

void SeriloProcess::SetText(int id, const std::string& text) const {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

bool SeriloProcess::Ticked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SeriloProcess::SetTicked(int id, bool ticked) const {
    SendMessageW(Control(id), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SeriloProcess::Select(int id, int index) const { SendMessageW(Control(id), CB_SETCURSEL, index, 0); }

void SeriloProcess::Click(int id) const {
    HWND control = Control(id);
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Unlike Click, returns at once, so a handler that opens a modal box does not stall the test.
void SeriloProcess::PostClick(int id) const {
    HWND control = Control(id);
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

bool SeriloProcess::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

// The order matches the config file's thirty lines, checkboxes giving "1" or "0", so the result
// compares index by index with ReadConfigFile.
std::vector<std::string> SeriloProcess::LiveSettings() const {
    struct Line {
        int id;
        bool check;
    };
    const Line lines[] = {
        {IDC_PORTSELECT, false}, {IDC_BAUD, false}, {IDC_PARITY, false}, {IDC_STOP, false}, {IDC_LENGTH, false},
        {IDC_HANDSHAKE, false}, {IDC_ENTER_KEY, true}, {IDC_LF_KEY, true}, {IDC_EOL, false},
        {IDC_PREAMBLE, false}, {IDC_POSTAMBLE, false}, {IDC_SEARCHFOR + 0, false}, {IDC_SEARCHFOR + 1, false},
        {IDC_SEARCHFOR + 2, false}, {IDC_REPLACEWITH + 0, false}, {IDC_REPLACEWITH + 1, false},
        {IDC_REPLACEWITH + 2, false}, {IDC_PREAMBLE_ON, true}, {IDC_POSTAMBLE_ON, true},
        {IDC_REPLACE_ON + 0, true}, {IDC_REPLACE_ON + 1, true}, {IDC_REPLACE_ON + 2, true}, {IDC_STARTUP, true},
        {IDC_STARTRUN, true}, {IDC_HOTKEY1, false}, {IDC_HOTKEY2, false}, {IDC_HOTKEY1_TEXT, false},
        {IDC_HOTKEY2_TEXT, false}, {IDC_HOTKEY1_ON, true}, {IDC_HOTKEY2_ON, true},
    };
    std::vector<std::string> values;
    for (const Line& line : lines) values.push_back(line.check ? (Ticked(line.id) ? "1" : "0") : Text(line.id));
    return values;
}

// Waits for a visible dialog-class window with this title from Serilo and returns the text of its
// child with id 0xFFFF, or an empty string on time-out.
std::string SeriloProcess::WaitForMessageBox(const wchar_t* title, DWORD timeoutMs, HWND* box) const {
    HWND found = nullptr;
    DWORD pid = ProcessId();
    PumpUntil([&] { return (found = FindProcessWindow(pid, L"#32770", title, true)) != nullptr; }, timeoutMs);
    if (box) *box = found;
    return found ? WindowText(GetDlgItem(found, 0xFFFF)) : std::string();
}

HWND SeriloProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs, bool mustBeVisible) const {
    HWND found = nullptr;
    DWORD pid = ProcessId();
    PumpUntil([&] { return (found = FindProcessWindow(pid, className, nullptr, mustBeVisible)) != nullptr; },
              timeoutMs);
    return found;
}

// Every line, the last included, ends with CR LF.
bool WriteConfigFile(const std::wstring& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return WriteFileBytes(path, bytes);
}

// Example: "a\r\nb" gives {"a", "b<no line end>"}, so a missing final line end fails any
// comparison with written lines; an empty file gives no lines.
std::vector<std::string> ReadConfigFile(const std::wstring& path) {
    std::string bytes = ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
    return lines;
}

// Hiding a window can take Wine a while with no window manager, so this
// waits until the box has gone and its owner has its thread back.
void DismissMessageBox(HWND box) {
    if (!box) return;
    // Posting IDOK closes the box as its OK button would, without waiting on Serilo's thread.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    PumpUntil([&] { return !IsWindow(box); }, 10000);
}

// The current user's Startup folder joined with Serilo.lnk.
std::wstring StartupLinkPath() {
    wchar_t folder[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder);
    return JoinPath(folder, L"Serilo.lnk");
}
