/*
 * Parses the command line of a capture run. Each argument from index 1 on must name a row of the
 * option table, appear at most once, and take the next argument as its value when the row says so.
 * TakeOption turns each value into a CaptureArguments field: ParseTarget reads class:NAME, pid:N
 * or a hexadecimal window handle, and CaptureFormatOf picks the file format from the extension.
 * Parsing stops at the first error, leaving its message in error; both --capture and --out must be
 * given.
 */
#include "CaptureArguments.h"
#include <cwchar>
#include <cwctype>
#include "WindowHandleText.h"

namespace {
const wchar_t kCaptureOption[] = L"--capture";

bool EndsWithNoCase(const std::wstring& text, const wchar_t* ending) {
    size_t length = wcslen(ending);
    return text.size() >= length && _wcsicmp(text.c_str() + text.size() - length, ending) == 0;
}

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.compare(0, wcslen(start), start) == 0; }

// Decimal digits only, at least one, at most `most`.
bool ParseDecimal(const std::wstring& text, unsigned long long most, unsigned long long& value) {
    // At most twelve digits keeps the value below 10^12, so the running product cannot overflow;
    // "4294967296" parses, then fails against a most of 0xFFFFFFFF.
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value <= most;
}

bool ParseTarget(const std::wstring& text, CaptureTarget& target, std::wstring& error) {
    if (StartsWith(text, L"class:")) {
        target.kind = CaptureTargetKind::Class;
        // substr(6) skips the six characters of "class:"; whatever follows, spaces included, is
        // the class name.
        target.className = text.substr(6);
        if (target.className.empty()) error = L"class: needs a window class name";
        return !target.className.empty();
    }
    if (StartsWith(text, L"pid:")) {
        unsigned long long id = 0;
        target.kind = CaptureTargetKind::Process;
        // Zero parses as a number but is refused as a process id.
        if (!ParseDecimal(text.substr(4), 0xFFFFFFFFull, id) || id == 0) {
            error = L"pid: needs a process id in decimal, not \"" + text.substr(4) + L"\"";
            return false;
        }
        target.processId = static_cast<DWORD>(id);
        return true;
    }
    target.kind = CaptureTargetKind::Window;
    // A handle that parses to zero is refused like text that does not parse.
    if (ParseWindowHandle(text.c_str(), target.window) && target.window) return true;
    error = L"the target \"" + text + L"\" is no window handle in hex, class:NAME or pid:N";
    return false;
}

// The options that take a value, and the switches; the rows are in the
// order of Option.
enum class Option { Capture, Out, Seconds, UntilExit, NoFilter };
struct OptionRow {
    const wchar_t* name;
    Option option;
    bool takesValue;
};
// The rows must stay in Option order: ParseCaptureArguments indexes seen by row position and finds
// Capture and Out by casting the enum to an index.
const OptionRow kOptions[] = {
    {kCaptureOption, Option::Capture, true},    {L"--out", Option::Out, true},
    {L"--seconds", Option::Seconds, true},      {L"--until-exit", Option::UntilExit, false},
    {L"--no-filter", Option::NoFilter, false},
};

const OptionRow* FindOption(const std::wstring& name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

bool TakeOption(const OptionRow& row, const std::wstring& value, CaptureArguments& parsed, std::wstring& error) {
    switch (row.option) {
    case Option::Capture: return ParseTarget(value, parsed.target, error);
    case Option::Out:
        // outPath is stored before the extension is checked, so it is set even when this fails.
        parsed.outPath = value;
        if (CaptureFormatOf(value, parsed.format)) return true;
        error = L"the file \"" + value + L"\" must end in .xml, .txt, .log or .csv";
        return false;
    case Option::Seconds: {
        unsigned long long seconds = 0;
        // Zero parses but is refused, giving the range 1 to kMostCaptureSeconds.
        if (ParseDecimal(value, kMostCaptureSeconds, seconds) && seconds > 0) {
            parsed.seconds = static_cast<DWORD>(seconds);
            return true;
        }
        error = L"--seconds needs a whole number from 1 to " + std::to_wstring(kMostCaptureSeconds) + L", not \"" +
                value + L"\"";
        return false;
    }
    case Option::UntilExit: parsed.untilExit = true; return true;
    case Option::NoFilter: parsed.noFilter = true; return true;
    }
    return false;
}
}  // namespace

// Index 0 is skipped, as in ParseCaptureArguments; --capture anywhere else counts, even as another
// option's value, as in "--out --capture".
bool IsCaptureCommand(const std::vector<std::wstring>& arguments) {
    for (size_t index = 1; index < arguments.size(); ++index) {
        if (arguments[index] == kCaptureOption) return true;
    }
    return false;
}

bool CaptureFormatOf(const std::wstring& path, SavedMessagesFormat& format) {
    struct Ending {
        const wchar_t* extension;
        SavedMessagesFormat format;
    };
    static const Ending kEndings[] = {
        {L".xml", kSaveAsXml}, {L".txt", kSaveAsText}, {L".log", kSaveAsText}, {L".csv", kSaveAsCsv}};
    // The comparison ignores case, so "RUN.XML" is XML; .txt and .log both give text.
    for (const Ending& ending : kEndings) {
        // A bare ".xml" names no file.
        if (path.size() > wcslen(ending.extension) && EndsWithNoCase(path, ending.extension)) {
            format = ending.format;
            return true;
        }
    }
    return false;
}

bool ParseCaptureArguments(const std::vector<std::wstring>& arguments, CaptureArguments& parsed,
                           std::wstring& error) {
    // Resetting first keeps fields from an earlier call out of the result.
    parsed = CaptureArguments();
    bool seen[sizeof kOptions / sizeof kOptions[0]] = {};
    for (size_t index = 1; index < arguments.size(); ++index) {
        const std::wstring& name = arguments[index];
        const OptionRow* row = FindOption(name);
        if (!row) {
            error = L"unknown argument \"" + name + L"\"";
            return false;
        }
        // row - kOptions is the row's index, e.g. 2 for --seconds.
        bool& already = seen[row - kOptions];
        if (already) {
            error = name + L" is given twice";
            return false;
        }
        already = true;
        std::wstring value;
        if (row->takesValue) {
            if (index + 1 >= arguments.size()) {
                error = name + L" needs a value";
                return false;
            }
            // The next argument is the value whatever it looks like: "--out --seconds" makes
            // "--seconds" the file name, which then fails the extension check.
            value = arguments[++index];
        }
        if (!TakeOption(*row, value, parsed, error)) return false;
    }
    // Presence is checked after the loop because options may come in any order.
    if (!seen[static_cast<int>(Option::Capture)]) {
        error = L"--capture TARGET is missing";
        return false;
    }
    if (!seen[static_cast<int>(Option::Out)]) {
        error = L"--out FILE is missing";
        return false;
    }
    return true;
}

const wchar_t* CaptureUsage() {
    return L"Usage: Vistrel.exe --capture TARGET --out FILE [--seconds N] [--until-exit] [--no-filter]\r\n"
           L"  TARGET  a window handle in hex (0x optional), class:NAME (the first window of\r\n"
           L"          that class, waited for up to the --seconds time) or pid:N (every window\r\n"
           L"          of process N)\r\n"
           L"  FILE    .xml, .txt or .log (text) or .csv; written when the capture ends\r\n"
           L"  --seconds N   capture for N seconds (without it and without --until-exit: 10)\r\n"
           L"  --until-exit  capture until the target's windows are gone (at most N seconds\r\n"
           L"                when --seconds is given too)\r\n"
           L"  --no-filter   write every message, not only those the class's saved filter shows\r\n"
           L"Exit codes: 0 written, 2 bad arguments, 3 target not found, 4 file not written";
}
