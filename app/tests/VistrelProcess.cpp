/*
 * Starts the program under test as a child process, waits for its visible main frame, and drives
 * it by posting WM_COMMAND ids. The ids are looked up by item text in the program's own menu
 * resource, loaded from its executable as a data file. The code also finds dock bars inside the
 * frame, copies the program folder for runs without a chosen file, and deletes settings, their
 * ".bad" copies, the registry tree and message filter files so a run starts from nothing.
 * VistrelProcess holds the PROCESS_INFORMATION handles, and its destructor kills a process that is
 * still running. Free functions list a process's top-level windows of one class, check its loaded
 * modules and search a list box.
 */
#include "VistrelProcess.h"
#include <tlhelp32.h>
#include <algorithm>
#include "TestSupport.h"

namespace {
// Drops every '&' and stops at the first tab, so "&Open\tCtrl+O" becomes "Open"; texts are cut at
// 127 characters.
std::wstring PlainMenuText(HMENU menu, int index) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, index, text, 128, MF_BYPOSITION);
    std::wstring plain;
    for (const wchar_t* at = text; *at && *at != L'\t'; ++at) {
        if (*at != L'&') plain += *at;
    }
    return plain;
}

// The first item whose plain text equals the given text exactly; -1 when none does.
int FindMenuIndex(HMENU menu, const wchar_t* text) {
    int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (PlainMenuText(menu, index) == text) return index;
    }
    return -1;
}

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
};

// Keeps each top-level window of the process whose class matches, ignoring case; returning TRUE
// lets the enumeration run to the end.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    wchar_t className[256] = {};
    GetClassNameW(hwnd, className, 256);
    if (processId == search->processId && lstrcmpiW(className, search->className) == 0) search->found.push_back(hwnd);
    return TRUE;
}
}  // namespace

VistrelProcess::~VistrelProcess() {
    if (info_.hProcess) {
        // Only a process still running is killed; both handles are closed either way.
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) Kill();
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
}

bool VistrelProcess::Start(const std::wstring& arguments, DWORD creationFlags) {
    return StartIn(testsupport::ExeDirectory(), arguments, creationFlags);
}

bool VistrelProcess::StartIn(const std::wstring& folder, const std::wstring& arguments, DWORD creationFlags) {
    std::wstring command = L"\"" + testsupport::JoinPath(folder, L"Vistrel.exe") + L"\"";
    // The executable path is quoted so a folder with spaces stays one argument; the arguments are
    // appended as given. CreateProcessW may write to the command line, so it gets the string's own
    // buffer. The child's working folder is the program's folder.
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW startup = {sizeof startup};
    return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, creationFlags, nullptr, folder.c_str(),
                          &startup, &info_) != FALSE;
}

HWND VistrelProcess::WaitForFrame(DWORD timeoutMs) {
    testsupport::PumpUntil(
        [this] {
            std::vector<HWND> frames = TopLevelWindowsOf(info_.dwProcessId, L"Vistrel-main");
            // Only the first frame found is looked at, and an invisible one counts as not there
            // yet.
            frame_ = frames.empty() || !IsWindowVisible(frames[0]) ? nullptr : frames[0];
            // A program that has ended will not show a frame; stop waiting at once.
            return frame_ != nullptr || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs);
    return frame_;
}

HMENU LoadProgramMenu(UINT id) {
    // Loading as a data file runs none of the program's code. LoadMenuW builds a menu object of
    // its own, so the menu outlives FreeLibrary, and the caller must destroy it.
    HMODULE program = LoadLibraryExW(testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    HMENU menu = program ? LoadMenuW(program, MAKEINTRESOURCEW(id)) : nullptr;
    if (program) FreeLibrary(program);
    return menu;
}

// Returns 0 when the menu, the popup or the item is missing; callers treat 0 as not found.
UINT MenuCommand(HMENU menu, const wchar_t* popup, const wchar_t* item) {
    int popupIndex = menu ? FindMenuIndex(menu, popup) : -1;
    HMENU submenu = popupIndex >= 0 ? GetSubMenu(menu, popupIndex) : nullptr;
    int itemIndex = submenu ? FindMenuIndex(submenu, item) : -1;
    return itemIndex >= 0 ? GetMenuItemID(submenu, itemIndex) : 0;
}

bool VistrelProcess::ChooseMenuItem(const wchar_t* popup, const wchar_t* item) {
    HMENU menu = LoadProgramMenu(kMainMenuId);
    UINT command = MenuCommand(menu, popup, item);
    // The menu is destroyed before posting, since only the command id is needed. GetMenu(frame_)
    // fails when no frame was found or the frame has no menu bar.
    if (menu) DestroyMenu(menu);
    // What the menu sends when the user picks the item.
    return command && GetMenu(frame_) && PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

bool VistrelProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    // The exit code is filled in only when the process ended within the timeout.
    if (exitCode) GetExitCodeProcess(info_.hProcess, exitCode);
    return true;
}

void VistrelProcess::Kill() {
    // Exit code 99 marks a killed run; the wait for the process to end is capped at five seconds.
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
}

HWND VistrelProcess::Bar(const wchar_t* title) const {
    // Only direct children of the frame with the dock bar class are looked at; the title must
    // match exactly and case-sensitively, and titles are cut at 63 characters.
    for (HWND child = FindWindowExW(frame_, nullptr, L"Vistrel-dockbar", nullptr); child;
         child = FindWindowExW(frame_, child, L"Vistrel-dockbar", nullptr)) {
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        if (lstrcmpW(text, title) == 0) return child;
    }
    return nullptr;
}

RECT VistrelProcess::RectInFrame(HWND window) const {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // Both corners are mapped from screen to the frame's client coordinates; a failed
    // GetWindowRect leaves a zero rectangle, which is mapped too.
    MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

namespace {
bool EndsWithNoCase(const std::wstring& text, const wchar_t* end) {
    size_t length = wcslen(end);
    return text.size() >= length && lstrcmpiW(text.c_str() + text.size() - length, end) == 0;
}

// Copies the folder's files and sub-folders; at the top level the programs
// other than Vistrel.exe (tests, helpers) and the left-out file stay behind.
bool CopyFolder(const std::wstring& from, const std::wstring& to, const wchar_t* leftOut, bool top) {
    // A target folder that already exists is accepted.
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(testsupport::JoinPath(from, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool copied = true;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        std::wstring source = testsupport::JoinPath(from, name), target = testsupport::JoinPath(to, name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The call comes before && copied, so a failure earlier in the folder does not stop
            // later sub-folders from being copied.
            copied = CopyFolder(source, target, leftOut, false) && copied;
            continue;
        }
        // The skip list applies only at the top level: other executables, the left-out file, logs
        // and images. Sub-folders are copied whole.
        bool skipped = top && ((EndsWithNoCase(name, L".exe") && lstrcmpiW(name.c_str(), L"Vistrel.exe") != 0) ||
                               lstrcmpiW(name.c_str(), leftOut) == 0 || EndsWithNoCase(name, L".log") ||
                               EndsWithNoCase(name, L".png") || EndsWithNoCase(name, L".bmp"));
        if (!skipped) copied = CopyFileW(source.c_str(), target.c_str(), FALSE) && copied;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return copied;
}
}  // namespace

std::wstring VistrelProcess::CopyOfProgramFolderWithout(const wchar_t* leftOut) {
    std::wstring folder = testsupport::MakeTempFolder(L"program-copy");
    // On any failed copy the partial folder is deleted and an empty path returned.
    if (CopyFolder(testsupport::ExeDirectory(), folder, leftOut, true)) return folder;
    testsupport::DeleteFolderTree(folder);
    return std::wstring();
}

std::wstring VistrelProcess::SettingsPath() { return testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.xml"); }
std::wstring VistrelProcess::LogPath() { return testsupport::JoinPath(testsupport::ExeDirectory(), L"Vistrel.log"); }

void VistrelProcess::ForgetEverything() {
    DeleteFileW(SettingsPath().c_str());
    DeleteFileW((SettingsPath() + L".bad").c_str());
    // Numbered copies ".bad2", ".bad3" and on are deleted until the first number that cannot be
    // deleted, so the sweep stops at the first gap.
    for (int number = 2; DeleteFileW((SettingsPath() + L".bad" + std::to_wstring(number)).c_str()); ++number) {
    }
    // The program's registry tree under HKEY_CURRENT_USER goes too, and then the message filter
    // files.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvane\\Vistrel");
    ForgetMessageFilters();
}

// Every "xml-files\*.xml" but the style table is a class's message filter.
void VistrelProcess::ForgetMessageFilters() {
    std::wstring folder = testsupport::JoinPath(testsupport::ExeDirectory(), L"xml-files");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*.xml").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // The style table is the one XML file kept.
        if (lstrcmpiW(found.cFileName, L"styles.xml") == 0) continue;
        std::wstring path = testsupport::JoinPath(folder, found.cFileName);
        // The read-only attribute is cleared first, because DeleteFileW fails on a read-only file.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // a test may have left it read-only
        DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId, const wchar_t* className) {
    WindowSearch search = {processId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ProcessHasModule(DWORD processId, const wchar_t* moduleName) {
    // False also when the module snapshot cannot be taken; the module name is compared ignoring
    // case.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32W entry = {sizeof entry};
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry))
        found = lstrcmpiW(entry.szModule, moduleName) == 0;
    CloseHandle(snapshot);
    return found;
}

bool ListBoxHoldsLine(HWND list, const std::wstring& line) {
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    // Searches from the last line back, so recent lines are found first; lengths are compared
    // before any text is fetched.
    for (LRESULT index = count - 1; index >= 0; --index) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
        if (length != static_cast<LRESULT>(line.size())) continue;
        std::wstring text(length + 1, L'\0');
        // The buffer has room for the terminator. The string is then cut to the length LB_GETTEXT
        // returns, and LB_ERR is clamped to 0.
        text.resize(std::max<LRESULT>(0, SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]))));
        if (text == line) return true;
    }
    return false;
}
