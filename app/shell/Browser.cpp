#include "Browser.h"
#include <shellapi.h>
#include <vector>
#include "DiagLog.h"
#include "StringUtil.h"

namespace {
// A text value of a key as stored (environment strings not expanded), of any
// length; false when the key or value is missing.
bool ReadRegistryText(HKEY root, const WString& subKey, const wchar_t* valueName, WString& value) {
    const DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    // The value may grow between asking for its size and reading it: then ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueW(root, subKey.c_str(), valueName, kFlags, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
            return false;
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 2, L'\0');
        DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        LSTATUS read = RegGetValueW(root, subKey.c_str(), valueName, kFlags, nullptr, buffer.data(), &size);
        if (read == ERROR_MORE_DATA) continue;
        if (read != ERROR_SUCCESS) return false;
        buffer[size / sizeof(wchar_t)] = L'\0';
        value = buffer.data();
        return true;
    }
    return false;
}

// "%ProgramFiles%" and the like become their values; unknown names stay as written.
WString ExpandEnvironment(const WString& text) {
    DWORD units = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    for (int attempt = 0; attempt < 4 && units > 0; ++attempt) {
        std::vector<wchar_t> buffer(units + 1, L'\0');
        DWORD needed = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), units + 1);
        if (needed == 0) break;
        if (needed <= units + 1) return WString(buffer.data());
        units = needed;
    }
    return text;
}

bool BrowserVersionRegistered() {
    WString version;
    return ReadRegistryText(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer", L"Version", version);
}

bool StartsWithNoCase(const WString& text, const wchar_t* prefix) {
    int length = static_cast<int>(wcslen(prefix));
    return text.GetLength() >= length && _wcsnicmp(text.c_str(), prefix, length) == 0;
}

bool ContainsNoCase(const WString& text, const wchar_t* part) { return FindNoCase(text.c_str(), part) >= 0; }

// The registered command up to where it would insert the address.
WString CutAtAddressPlaceholder(const WString& command) {
    const wchar_t* start = command.c_str();
    const wchar_t* quoted = wcsstr(start, L"\"%1\"");
    const wchar_t* cut = quoted ? quoted : wcsstr(start, L"%1");
    return cut ? WString(start, static_cast<int>(cut - start)) : command;
}

// A double quote would end the quoted address early and let the rest of it
// become further arguments; addresses never need a raw one.
WString WithoutRawQuotes(const WString& address) {
    WString safe;
    for (const wchar_t* c = address.c_str(); *c; ++c) {
        if (*c == L'"') safe += L"%22";
        else safe += *c;
    }
    return safe;
}

// The shell's own way: its "open" of the address, with no error box of its
// own (the caller decides what the user hears).
bool OpenThroughShell(const WString& address, int showCommand) {
    SHELLEXECUTEINFOW execute = {};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.lpVerb = L"open";
    execute.lpFile = address.c_str();
    execute.nShow = showCommand;
    if (ShellExecuteExW(&execute)) return true;
    DiagLog(L"The shell could not open %s (error %lu)", address.c_str(), GetLastError());
    return false;
}

bool StartProcess(const WString& commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    WString writable = commandLine;
    wchar_t* text = writable.GetBuffer(writable.GetLength());
    // The browser must not inherit our handles: an inherited pipe end would
    // keep whoever started Vistrel waiting for as long as the browser runs.
    BOOL started = CreateProcessW(nullptr, text, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    if (!started) {
        DiagLog(L"The browser could not be started (error %lu): %s", GetLastError(), commandLine.c_str());
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
}  // namespace

// The address is put in after the expansion, so a '%' of the address is never
// taken for an environment string.
WString BrowserCommandLine(const WString& address) {
    WString pageType;
    if (!ReadRegistryText(HKEY_CLASSES_ROOT, L".htm", nullptr, pageType)) return WString();
    WString command;
    if (!ReadRegistryText(HKEY_CLASSES_ROOT, pageType + L"\\shell\\open\\command", nullptr, command)) return WString();
    command = ExpandEnvironment(CutAtAddressPlaceholder(command));
    if (BrowserVersionRegistered() && ContainsNoCase(command, L"iexplore")) {
        command += L"-new";
        RemoveAll(command.GetBuffer(command.GetLength()), L"-nohome");
        command.ReleaseBuffer();
    }
    WString safeAddress = WithoutRawQuotes(address);
    if (ContainsNoCase(command, L"aol")) return command + safeAddress;
    return command + L" \"" + safeAddress + L"\"";
}

bool OpenInBrowser(const WString& address, int showCommand) {
    WString pageType;
    if (StartsWithNoCase(address, L"mailto:") || !ReadRegistryText(HKEY_CLASSES_ROOT, L".htm", nullptr, pageType))
        return OpenThroughShell(address, showCommand);
    WString commandLine = BrowserCommandLine(address);
    if (commandLine.IsEmpty())
        DiagLog(L"Web pages (type %s) have no open command; the shell opens %s", pageType.c_str(), address.c_str());
    else if (StartProcess(commandLine))
        return true;
    return OpenThroughShell(address, showCommand);
}

bool OpenInBrowserOrTell(HWND owner, const WString& address) {
    if (OpenInBrowser(address, SW_SHOWNORMAL)) return true;
    WString text = WString::Formatted(
        L"No web browser could be started to open\n\n%s\n\nNeither the browser registered for web pages nor the "
        L"system's own way of opening addresses worked.",
        address.c_str());
    MessageBoxW(owner, text, L"Vistrel", MB_OK | MB_ICONEXCLAMATION);
    return false;
}
