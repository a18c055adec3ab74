// The shipped programs as the guide's pictures show them: started from the
// unpacked release, brought to a fixed place on the screen, and pictured.
#pragma once
#include <windows.h>
#include <string>

class ShippedProgram {
public:
    ShippedProgram() = default;
    ~ShippedProgram() { Close(); }
    ShippedProgram(const ShippedProgram&) = delete;
    ShippedProgram& operator=(const ShippedProgram&) = delete;

    // Starts PROGRAM.exe of the product folder with the working folder given.
    bool Start(const std::wstring& productFolder, const wchar_t* program, const std::wstring& arguments,
               const std::wstring& workingFolder);
    // The program's visible top-level window of this class, once it shows.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = 60000);
    // Asks the program to end (closeCommand posted to the window, or WM_CLOSE), then ends it if it will not.
    void Close(HWND window = nullptr, UINT closeCommand = 0);
    DWORD ProcessId() const { return info_.dwProcessId; }

private:
    PROCESS_INFORMATION info_ = {};
};

// Moves the window to a fixed place and size, in front, and waits until it has painted.
void Place(HWND window, int x, int y, int width, int height);
// Waits until the window's thread has handled what was sent or posted to it so far.
void Settle(HWND window);
// Writes the window as it shows on the screen to PATH as a BMP file.
bool PictureOf(HWND window, const std::wstring& path);
