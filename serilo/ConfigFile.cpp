// "serilo.cfg": one value a line, identified by its line number, read into
// the controls at start and written from them at exit.
#include <windows.h>

#include <string>
#include <vector>

#include "App.h"
#include "ControlIds.h"
#include "Layout.h"

namespace {

// How a control's value is written: the list's item text, "0" or "1", or the field's text.
enum class Form { Item, Check, Text };
enum class Owner { Main, Advanced };

// One line of the file, naming the window and control that the value belongs to.
struct ConfigLine {
    Owner owner;
    int control;
    Form form;
};

// A line's position in this table is its line number in the file. Reading stops at the shorter of
// the table and the file, so new lines must go at the end. A line inserted in the middle shifts
// every later value onto the wrong control.
const ConfigLine kLines[] = {
    {Owner::Main, IDC_PORTSELECT, Form::Item},     {Owner::Main, IDC_BAUD, Form::Item},
    {Owner::Main, IDC_PARITY, Form::Item},         {Owner::Main, IDC_STOP, Form::Item},
    {Owner::Main, IDC_LENGTH, Form::Item},         {Owner::Main, IDC_HANDSHAKE, Form::Item},
    {Owner::Main, IDC_ENTER_KEY, Form::Check},     {Owner::Main, IDC_LF_KEY, Form::Check},
    {Owner::Advanced, IDC_EOL, Form::Item},        {Owner::Advanced, IDC_PREAMBLE, Form::Text},
    {Owner::Advanced, IDC_POSTAMBLE, Form::Text},  {Owner::Advanced, IDC_SEARCHFOR + 0, Form::Text},
    {Owner::Advanced, IDC_SEARCHFOR + 1, Form::Text}, {Owner::Advanced, IDC_SEARCHFOR + 2, Form::Text},
    {Owner::Advanced, IDC_REPLACEWITH + 0, Form::Text}, {Owner::Advanced, IDC_REPLACEWITH + 1, Form::Text},
    {Owner::Advanced, IDC_REPLACEWITH + 2, Form::Text}, {Owner::Advanced, IDC_PREAMBLE_ON, Form::Check},
    {Owner::Advanced, IDC_POSTAMBLE_ON, Form::Check}, {Owner::Advanced, IDC_REPLACE_ON + 0, Form::Check},
    {Owner::Advanced, IDC_REPLACE_ON + 1, Form::Check}, {Owner::Advanced, IDC_REPLACE_ON + 2, Form::Check},
    {Owner::Main, IDC_STARTUP, Form::Check},       {Owner::Main, IDC_STARTRUN, Form::Check},
    {Owner::Advanced, IDC_HOTKEY1, Form::Item},    {Owner::Advanced, IDC_HOTKEY2, Form::Item},
    {Owner::Advanced, IDC_HOTKEY1_TEXT, Form::Text}, {Owner::Advanced, IDC_HOTKEY2_TEXT, Form::Text},
    {Owner::Advanced, IDC_HOTKEY1_ON, Form::Check}, {Owner::Advanced, IDC_HOTKEY2_ON, Form::Check},
};

// Nothing Serilo writes comes near this; a bigger file is not ours.
const DWORD kLargestConfigFile = 64 * 1024;

HWND WindowOf(Owner owner) { return owner == Owner::Main ? App().mainWindow : App().advancedWindow; }

// Replaces non-overlapping matches from left to right. from must not be empty, or find keeps
// matching at start and the loop never ends.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    size_t start = 0, at;
    while ((at = text.find(from, start)) != std::string::npos) {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// The reader of old split values at commas, so commas never reach the file.
std::string EncodeCommas(const std::string& text) { return ReplaceAll(text, ",", "{c}"); }
// Inverse of EncodeCommas: "a{c}b" reads back as "a,b".
std::string DecodeCommas(const std::string& text) { return ReplaceAll(text, "{c}", ","); }

// Accepts exactly one "0" or "1" with optional spaces or tabs around it: " 1 " gives ticked, while
// "10" and "" are refused. On refusal ticked is left unchanged.
bool ParseCheckNumber(const std::string& text, bool& ticked) {
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos || first != last) return false;
    if (text[first] != '0' && text[first] != '1') return false;
    ticked = text[first] == '1';
    return true;
}

// A Check line that fails to parse leaves its checkbox as it was. Item lines select the list entry
// by its text, not by index.
void ApplyLine(const ConfigLine& line, const std::string& value) {
    HWND window = WindowOf(line.owner);
    bool ticked = false;
    switch (line.form) {
    case Form::Item: SelectListItem(window, line.control, DecodeCommas(value)); break;
    case Form::Check:
        if (ParseCheckNumber(value, ticked)) SetTicked(window, line.control, ticked);
        break;
    case Form::Text: SetControlText(window, line.control, DecodeCommas(value)); break;
    }
}

// The inverse of ApplyLine. Checkboxes are written as "1" or "0", everything else as comma-encoded
// text.
std::string ValueOf(const ConfigLine& line) {
    HWND window = WindowOf(line.owner);
    if (line.form == Form::Check) return IsTicked(window, line.control) ? "1" : "0";
    return EncodeCommas(ControlText(window, line.control));
}

// Files over kLargestConfigFile, or whose size cannot be read, fail. An empty file succeeds with
// no bytes and never calls ReadFile. The handle is closed on every path once the file is open.
bool ReadWholeFile(const char* path, std::string& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(file, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kLargestConfigFile;
    if (ok) {
        bytes.resize(size);
        DWORD got = 0;
        ok = size == 0 || (ReadFile(file, &bytes[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    return ok;
}

// Blank lines are kept as empty values so that later lines keep their numbers, and one trailing
// "\r" is stripped from each. "1\r\n\r\n0" gives "1", "" and "0". A final newline adds no extra
// line.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Any short write counts as failure. FlushFileBuffers puts the bytes on disk before the caller
// renames the file.
bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file);
}

}  // namespace

// A file that is missing, unreadable, too big or binary leaves every default;
// within a text file each line that does not fit its control is skipped.
void ReadConfiguration(const char* path) {
    std::string bytes;
    // A NUL byte anywhere marks the file as binary, and nothing is applied.
    if (!ReadWholeFile(path, bytes) || bytes.find('\0') != std::string::npos) return;
    std::vector<std::string> values = SplitLines(bytes);
    const size_t count = sizeof kLines / sizeof kLines[0];
    // Lines beyond the table are ignored. Controls with no line keep their current values.
    for (size_t i = 0; i < count && i < values.size(); ++i) ApplyLine(kLines[i], values[i]);
}

// Written beside the old file and renamed over it, so that an interrupted
// write leaves the previous settings whole.
bool WriteConfiguration(const char* path) {
    std::string bytes;
    // One value per line, each ending in CRLF, in table order.
    for (const ConfigLine& line : kLines) bytes += ValueOf(line) + "\r\n";
    std::string temporary = std::string(path) + ".new";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    // If the temporary file cannot be created, the existing file is untouched.
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(file, bytes);
    CloseHandle(file);
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk.
    if (written && MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Reached when writing or renaming failed, so no stray ".new" file is left behind.
    DeleteFileA(temporary.c_str());
    return false;
}
