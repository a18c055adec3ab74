#include "Browser.h"
#include <shellapi.h>
#include "StringUtil.h"

namespace {
// The default value of a key, or false when the key or value is missing.
bool ReadDefaultValue(HKEY root, const WString& subKey, const wchar_t* valueName, WString& value) {
    wchar_t buffer[1024];
    DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegGetValueW(root, subKey.c_str(), valueName, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     buffer, &bytes) != ERROR_SUCCESS) {
        return false;
    }
    buffer[bytes / sizeof(wchar_t)] = L'\0';
    value = buffer;
    return true;
}

bool BrowserVersionRegistered() {
    WString version;
    return ReadDefaultValue(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer", L"Version", version);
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

bool OpenThroughShell(const WString& address, int showCommand) {
    HINSTANCE result = ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, showCommand);
    return reinterpret_cast<INT_PTR>(result) > 32;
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
    if (!started) return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
}  // namespace

WString BrowserCommandLine(const WString& address) {
    WString pageType;
    if (!ReadDefaultValue(HKEY_CLASSES_ROOT, L".htm", nullptr, pageType)) return WString();
    WString command;
    if (!ReadDefaultValue(HKEY_CLASSES_ROOT, pageType + L"\\shell\\open\\command", nullptr, command)) return WString();
    command = CutAtAddressPlaceholder(command);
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
    if (StartsWithNoCase(address, L"mailto:") || !ReadDefaultValue(HKEY_CLASSES_ROOT, L".htm", nullptr, pageType)) {
        return OpenThroughShell(address, showCommand);
    }
    WString commandLine = BrowserCommandLine(address);
    return !commandLine.IsEmpty() && StartProcess(commandLine);
}
