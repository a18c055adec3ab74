// VistrelProcess: the real Vistrel.exe, started by a test and driven through
// its windows as a user would: its menus, its docking bars, its close.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class VistrelProcess {
public:
    ~VistrelProcess();
    // Starts Vistrel.exe beside the test; false when it could not be started.
    // With CREATE_SUSPENDED among the flags it waits for Resume.
    bool Start(const std::wstring& arguments = L"", DWORD creationFlags = 0);
    // The same for the Vistrel.exe of another folder, started in that folder.
    bool StartIn(const std::wstring& folder, const std::wstring& arguments, DWORD creationFlags = 0);
    void Resume() { ResumeThread(info_.hThread); }
    // The main frame of this process, once it is shown.
    HWND WaitForFrame(DWORD timeoutMs = 20000);
    HWND Frame() const { return frame_; }
    HWND StartAndWaitForFrame() { return Start() ? WaitForFrame() : nullptr; }
    DWORD ProcessId() const { return info_.dwProcessId; }
    // Chooses the menu item with this text (without '&' and accelerator text)
    // as the frame's menu would. Menus are private to their process under
    // Wine, so the item's command is looked up in the program's own menu resource.
    bool ChooseMenuItem(const wchar_t* popup, const wchar_t* item);
    static constexpr UINT kMainMenuId = 1003;
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Kill();

    // A docking bar of the frame by its title (null when there is none).
    HWND Bar(const wchar_t* title) const;
    // Window rectangle relative to the frame's client area.
    RECT RectInFrame(HWND window) const;

    // Settings and layout of a first run: no Vistrel.xml, no registry values.
    static void ForgetEverything();
    // The message filter files that views of earlier runs left.
    static void ForgetMessageFilters();
    static std::wstring SettingsPath();
    static std::wstring LogPath();
    // A new temporary folder holding the program as it ships (Vistrel.exe,
    // the libraries and the data folders beside it) less the named file, for
    // StartIn; the caller deletes it. Empty when the copy failed.
    static std::wstring CopyOfProgramFolderWithout(const wchar_t* leftOut);

private:
    PROCESS_INFORMATION info_ = {};
    HWND frame_ = nullptr;
};

// A menu resource of Vistrel.exe; the caller destroys it.
HMENU LoadProgramMenu(UINT id);
// The command of a menu item by the plain texts of its popup and item; 0 when there is none.
UINT MenuCommand(HMENU menu, const wchar_t* popup, const wchar_t* item);

// Windows of a class that belong to a process (hidden ones too).
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const wchar_t* className);
// Whether a module of this base name (case ignored) is mapped into the process.
bool ProcessHasModule(DWORD processId, const wchar_t* moduleName);
// Whether the list box of another process (the window log's) holds the line,
// read with LB_GETTEXT.
bool ListBoxHoldsLine(HWND list, const std::wstring& line);
