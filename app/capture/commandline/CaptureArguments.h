// The command line of a capture without the user interface:
//   Vistrel.exe --capture TARGET --out FILE [--seconds N] [--until-exit] [--no-filter]
// Parsing only: nothing here looks at windows, processes or files.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "SaveMessages.h"

enum class CaptureTargetKind { Window, Class, Process };

struct CaptureTarget {
    CaptureTargetKind kind = CaptureTargetKind::Window;
    HWND window = nullptr;   // Window: the handle as given
    std::wstring className;  // Class: the first window of this class
    DWORD processId = 0;     // Process: every window of this process
};

struct CaptureArguments {
    CaptureTarget target;
    std::wstring outPath;
    SavedMessagesFormat format = kSaveAsXml;  // from the file's extension
    DWORD seconds = 0;                        // 0: no --seconds given
    bool untilExit = false;
    bool noFilter = false;
};

// Exit codes of a command-line capture, as the user guide lists them.
enum CaptureExitCode : int {
    kCaptureWritten = 0,
    kCaptureBadArguments = 2,
    kCaptureTargetNotFound = 3,
    kCaptureNotWritten = 4,
};

// The longest --seconds: its milliseconds still fit a timer's 32 bits.
constexpr DWORD kMostCaptureSeconds = 2000000;

// True when the arguments (program name first, as CommandLineToArgvW gives
// them) ask for a command-line capture: one of them is "--capture".
bool IsCaptureCommand(const std::vector<std::wstring>& arguments);

// Reads the arguments after the program name. False with a one-line reason
// in `error` for anything it cannot take: an unknown or repeated option, a
// missing value, a malformed target, seconds or file type.
bool ParseCaptureArguments(const std::vector<std::wstring>& arguments, CaptureArguments& parsed, std::wstring& error);

// The file format for a file name: ".xml" XML, ".txt" and ".log" text, ".csv"
// CSV (any case); false for any other extension.
bool CaptureFormatOf(const std::wstring& path, SavedMessagesFormat& format);

// The usage text printed with exit code 2: lines joined by CR LF, none after the last.
const wchar_t* CaptureUsage();
