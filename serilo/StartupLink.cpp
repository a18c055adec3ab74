// The shortcut in the user's Startup folder that starts Serilo at logon.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "App.h"

namespace {

bool StartupLinkPath(std::string& path) {
    char folder[MAX_PATH] = "";
    // Without the per-user Startup folder there is no path, so neither creating nor deleting is
    // attempted.
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder))) return false;
    // The link is named after the running executable, for example "serilo.lnk".
    path = std::string(folder) + "\\" + ProgramBaseName() + ".lnk";
    return true;
}

bool SaveLink(const std::string& linkPath) {
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    // The target is the base name with ".exe", in the program's directory.
    std::string target = ProgramDirectory() + "\\" + ProgramBaseName() + ".exe";
    bool ok = SUCCEEDED(link->SetPath(target.c_str())) &&
              SUCCEEDED(link->SetWorkingDirectory(ProgramDirectory().c_str()));
    IPersistFile* file = nullptr;
    if (ok && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t widePath[MAX_PATH * 2] = L"";
        // With -1 the terminator is converted too. A result of 0, as for a path too long for the
        // buffer, counts as failure.
        ok = MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH * 2) > 0 &&
             SUCCEEDED(file->Save(widePath, TRUE));
        file->Release();
    } else {
        ok = false;
    }
    // The link object is released on every path once it was created.
    link->Release();
    return ok;
}

}  // namespace

void Create_startup_link() {
    // COM is uninitialised only when this call succeeded, which includes the case where COM was
    // already running on this thread.
    HRESULT com = CoInitialize(nullptr);
    std::string path;
    bool made = StartupLinkPath(path) && SaveLink(path);
    if (SUCCEEDED(com)) CoUninitialize();
    if (!made) ShowMessage(nullptr, "Unable to create shortcut", kProgramTitle, MB_OK);
}

void Delete_startup_link() {
    std::string path;
    // A missing shortcut or a failed delete is ignored.
    if (StartupLinkPath(path)) DeleteFileA(path.c_str());
}
