// Every program and DLL of both unpacked release zips carries the suite's
// version resource (product name, a file description, the one version) and
// is built for its zip's architecture.
#include <windows.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "ReleaseFolders.h"
#include "SuiteVersion.h"
#include "TestSupport.h"

namespace {
// What ReadVersion takes from one file; found stays false, and every string empty, when the file
// lacks a resource, a fixed block or a translation entry.
struct VersionFacts {
    bool found = false;
    VS_FIXEDFILEINFO fixed = {};
    std::wstring product, productVersion, fileVersion, description, originalName;
};

// Reads one entry of the string table under the given language key; a failed query gives an empty
// string.
std::wstring StringValue(const std::vector<BYTE>& block, const wchar_t* language, const wchar_t* name) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return L"";
    // The length reported may count the closing zero; dropping it lets the result compare equal to
    // the expected texts.
    return std::wstring(value, length > 0 && value[length - 1] == 0 ? length - 1 : length);
}

// Loads the whole version block, reads its fixed part, then builds the string-table key from the
// first translation entry only.
VersionFacts ReadVersion(const std::wstring& path) {
    VersionFacts facts;
    DWORD ignored = 0;
    // A size of 0 means no version resource or an unreadable file.
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return facts;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return facts;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) return facts;
    // At least one four-byte entry must be present before the first one is read.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation)
        return facts;
    wchar_t language[16];
    // Eight lowercase hex digits, language then code page: language 0x0409 with code page 0x04b0
    // gives "040904b0".
    _snwprintf(language, 16, L"%04x%04x", translation->language, translation->codePage);
    facts.found = true;
    facts.fixed = *fixed;
    facts.product = StringValue(block, language, L"ProductName");
    facts.productVersion = StringValue(block, language, L"ProductVersion");
    facts.fileVersion = StringValue(block, language, L"FileVersion");
    facts.description = StringValue(block, language, L"FileDescription");
    facts.originalName = StringValue(block, language, L"OriginalFilename");
    return facts;
}

// The machine a PE file is built for, from its headers.
WORD MachineOf(const std::wstring& path) {
    // e_lfanew is the offset of the four-byte PE signature, right after which comes the file
    // header holding Machine; the bounds check keeps that read inside the file, and a file too
    // short or without the MZ mark gives 0.
    std::string bytes = testsupport::ReadFileBytes(path);
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return 0;
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    size_t at = static_cast<size_t>(dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || at + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) > bytes.size()) return 0;
    return reinterpret_cast<const IMAGE_FILE_HEADER*>(bytes.data() + at + sizeof(DWORD))->Machine;
}

// Case-insensitive suffix test, so "LOG.DLL" counts as a DLL.
bool EndsWithNoCase(const std::wstring& text, const wchar_t* end) {
    size_t length = wcslen(end);
    return text.size() >= length && lstrcmpiW(text.c_str() + text.size() - length, end) == 0;
}

// Names only, without the folder, of .exe and .dll files found directly in the folder; subfolders
// are not searched, and a missing folder gives an empty list.
std::vector<std::wstring> BinariesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (EndsWithNoCase(name, L".exe") || EndsWithNoCase(name, L".dll")) names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::wstring DottedVersion(const VS_FIXEDFILEINFO& fixed) {
    wchar_t text[64];
    _snwprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS),
               HIWORD(fixed.dwFileVersionLS), LOWORD(fixed.dwFileVersionLS));
    return text;
}

struct ZipCase {
    const char* variable;
    WORD machine;
};
// Each zip's folder comes from its environment variable, and each binary in it must carry that
// zip's machine type.
const ZipCase kZips[] = {{"RELEASE_X64_DIR", IMAGE_FILE_MACHINE_AMD64}, {"RELEASE_X86_DIR", IMAGE_FILE_MACHINE_I386}};
}  // namespace

TEST(ShippedBinaries, CarryTheOneVersion) {
    std::wstring zipVersion = ReleaseSetting("RELEASE_VERSION");
    ASSERT_FALSE(zipVersion.empty()) << "RELEASE_VERSION is not set";
    EXPECT_EQ(zipVersion, SUITE_VERSION_TEXT) << "the zip's name and the VERSION file disagree";
    // Each binary adds "product version, space, dotted fixed version"; a single entry at the end
    // means they all agree.
    std::set<std::wstring> versions;
    for (const ZipCase& zip : kZips) {
        std::wstring folder = ReleaseSetting(zip.variable);
        ASSERT_FALSE(folder.empty()) << zip.variable << " is not set";
        std::vector<std::wstring> binaries = BinariesIn(folder);
        EXPECT_FALSE(binaries.empty()) << zip.variable;
        for (const std::wstring& name : binaries) {
            SCOPED_TRACE(testsupport::Narrow(folder + L"\\" + name));
            std::wstring path = testsupport::JoinPath(folder, name);
            VersionFacts facts = ReadVersion(path);
            // Stops the test at the first binary without a resource, since each later check would
            // only compare empty fields.
            ASSERT_TRUE(facts.found) << "no version resource";
            EXPECT_EQ(facts.product, SUITE_PRODUCT_NAME);
            EXPECT_EQ(facts.productVersion, zipVersion);
            EXPECT_EQ(facts.fileVersion, SUITE_VERSION_DOTTED);
            EXPECT_EQ(DottedVersion(facts.fixed), SUITE_VERSION_DOTTED);
            EXPECT_FALSE(facts.description.empty()) << "no file description";
            // OriginalFilename must match the name on disk, ignoring case, so a renamed binary
            // fails here.
            EXPECT_EQ(lstrcmpiW(facts.originalName.c_str(), name.c_str()), 0) << testsupport::Narrow(facts.originalName);
            EXPECT_EQ(MachineOf(path), zip.machine) << "built for another architecture";
            versions.insert(facts.productVersion + L" " + DottedVersion(facts.fixed));
        }
    }
    // Reports a disagreement among the binaries themselves in one line; an empty set, when no
    // binary was found, fails as well.
    EXPECT_EQ(versions.size(), 1u) << "the binaries carry more than one version";
}
