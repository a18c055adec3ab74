#include "ProgramLog.h"
#include <windows.h>
#include <string>
#include "DiagLog.h"
#include "StringUtil.h"

namespace {
typedef void(__cdecl* LogOpenFn)(const char*);

std::string Utf8(const wchar_t* text) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? bytes : 1, '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}
}  // namespace

void OpenProgramLog() {
    WString folder = ModuleDirectory(nullptr);
    if (!DiagLogBindFromFolder(folder)) return;
    HMODULE log = GetModuleHandleW(L"log.dll");
    auto open = log ? reinterpret_cast<LogOpenFn>(GetProcAddress(log, reinterpret_cast<const char*>(2))) : nullptr;
    if (open) open(Utf8(folder + L"\\Vistrel.log").c_str());
}
