// Drives the real Serilo.exe from a test: a private working folder with its
// serilo.cfg, the program's windows and controls, its message boxes.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

// The 30 lines of serilo.cfg as Serilo writes them with every default.
std::vector<std::string> DefaultConfig();

class SeriloProcess {
public:
    // Starts Serilo in its own temporary folder, after writing serilo.cfg
    // there when config is not empty.
    explicit SeriloProcess(const std::vector<std::string>& config = {});
    ~SeriloProcess();

    // Starts the program (again) in the same folder; true once its main window exists.
    bool Start();
    // Closes the main window as the user would; true once the program has ended.
    bool Close();

    HWND Main() const { return main_; }
    HWND Advanced() const { return advanced_; }
    HWND Control(int id) const;  // in either window
    DWORD ProcessId() const { return process_ ? process_->ProcessId() : 0; }
    const std::wstring& Folder() const { return folder_; }
    std::wstring ConfigPath() const;

    // Control helpers over the process boundary.
    std::string Text(int id) const;
    void SetText(int id, const std::string& text) const;
    bool Ticked(int id) const;
    void SetTicked(int id, bool ticked) const;
    void Select(int id, int index) const;
    void Click(int id) const;      // a button click, sent so that it has been handled on return
    void PostClick(int id) const;  // for clicks that open a message box
    bool Enabled(int id) const;

    // The live value of every configuration line, read from the controls.
    std::vector<std::string> LiveSettings() const;

    // A message box of this process: its text, or "" when none came in time.
    std::string WaitForMessageBox(const wchar_t* title, DWORD timeoutMs, HWND* box = nullptr) const;
    // Finds a top-level window of this process by class; waits up to timeoutMs.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs, bool mustBeVisible) const;

private:
    std::wstring folder_;
    std::unique_ptr<testsupport::HelperProcess> process_;
    HWND main_ = nullptr;
    HWND advanced_ = nullptr;
};

// Writes serilo.cfg lines, CR LF ended.
bool WriteConfigFile(const std::wstring& path, const std::vector<std::string>& lines);
std::vector<std::string> ReadConfigFile(const std::wstring& path);

// Clicks OK on a message box.
void DismissMessageBox(HWND box);

// The user's Startup shortcut of Serilo.
std::wstring StartupLinkPath();
