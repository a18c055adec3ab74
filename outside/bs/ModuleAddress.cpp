/*
 * Resolves a code address to the module that contains it and its offset from that module's base,
 * and optionally to the nearest exported name at or below it. DescribeAddress first resets the
 * caller's ModuleAddress. It then asks the loader which module holds the address, and reads that
 * module's PE export directory through ExportDirectory and FindNearestExport. Every result goes
 * into fixed buffers inside the caller's struct.
 */
#include "ModuleAddress.h"
#include <cstring>

namespace {
const char* BaseName(const char* path) {
    // Only a backslash counts as a separator, so a path that uses forward slashes comes back
    // whole.
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// Only the module's own headers are read: they are mapped as long as the module is.
const IMAGE_EXPORT_DIRECTORY* ExportDirectory(const BYTE* base, DWORD& directorySize) {
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A module without an export table yields null, and the caller then leaves exportName empty.
    if (!entry.VirtualAddress || !entry.Size) return nullptr;
    directorySize = entry.Size;
    return reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
}

void FindNearestExport(HMODULE module, ULONG_PTR offset, ModuleAddress& out) {
    auto base = reinterpret_cast<const BYTE*>(module);
    DWORD size = 0;
    const IMAGE_EXPORT_DIRECTORY* exports = ExportDirectory(base, size);
    if (!exports) return;
    auto functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    auto ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    DWORD bestRva = 0;
    const char* bestName = nullptr;
    // Each named export is checked, and an ordinal at or beyond NumberOfFunctions is skipped. For
    // example, with exports at RVAs 0x1000 and 0x1200 and an offset of 0x1234, 0x1200 is chosen
    // and exportOffset becomes 0x34. When two names share an RVA, the later one wins because of
    // the >= test.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        if (ordinals[i] >= exports->NumberOfFunctions) continue;
        DWORD rva = functions[ordinals[i]];
        if (rva <= offset && rva >= bestRva) {
            bestRva = rva;
            bestName = reinterpret_cast<const char*>(base + names[i]);
        }
    }
    if (!bestName) return;
    lstrcpynA(out.exportName, bestName, sizeof out.exportName);
    out.exportOffset = offset - bestRva;
}
}  // namespace

void DescribeAddress(ULONG_PTR address, bool wantExport, ModuleAddress& out) {
    out = ModuleAddress();
    HMODULE module = nullptr;
    // UNCHANGED_REFCOUNT takes no reference on the module, so nothing here needs to be freed.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module) || !module) {
        strcpy(out.moduleName, "?");
        out.offset = address;
        return;
    }
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    // On truncation the call returns MAX_PATH, so the terminator goes into the last slot instead.
    path[length < MAX_PATH ? length : MAX_PATH - 1] = 0;
    lstrcpynA(out.moduleName, length ? BaseName(path) : "?", MAX_PATH);
    out.module = module;
    // For example, an address of 0x401234 in a module based at 0x400000 gives an offset of 0x1234.
    out.offset = address - reinterpret_cast<ULONG_PTR>(module);
    if (wantExport) FindNearestExport(module, out.offset, out);
}
