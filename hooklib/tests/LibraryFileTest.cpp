/*
 * Checks the built hook library both as a file and as loaded: the shared section's flags, size and
 * zero bytes, that three exports answer by their ordinals, that repeated SetHooks calls succeed,
 * and the decoder it hands out. FindSection walks the PE headers by hand and checks every step
 * against the file's size, returning null when the file is too short.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "CMessageDecoder.h"
#include "TestSupport.h"
#include "TestWatcher.h"

using namespace testsupport;

namespace {
// The section header of `name` in a PE file, or null.
const IMAGE_SECTION_HEADER* FindSection(const std::string& file, const char* name) {
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) return nullptr;
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    size_t ntAt = static_cast<size_t>(dos->e_lfanew);
    // The 4 skips the PE signature that precedes the file header.
    if (ntAt + 4 + sizeof(IMAGE_FILE_HEADER) > file.size()) return nullptr;
    const IMAGE_FILE_HEADER* header = reinterpret_cast<const IMAGE_FILE_HEADER*>(file.data() + ntAt + 4);
    // The section table follows the optional header, whose length the file header gives.
    size_t sectionsAt = ntAt + 4 + sizeof(IMAGE_FILE_HEADER) + header->SizeOfOptionalHeader;
    for (int i = 0; i < header->NumberOfSections; ++i) {
        size_t at = sectionsAt + i * sizeof(IMAGE_SECTION_HEADER);
        if (at + sizeof(IMAGE_SECTION_HEADER) > file.size()) return nullptr;
        const IMAGE_SECTION_HEADER* section = reinterpret_cast<const IMAGE_SECTION_HEADER*>(file.data() + at);
        // Compares all 8 name bytes, so a shorter name must be null-padded to match.
        if (memcmp(section->Name, name, IMAGE_SIZEOF_SHORT_NAME) == 0) return section;
    }
    return nullptr;
}
}  // namespace

TEST(HookLibraryFile, SharedSectionIsThirtyTwoSharedZeroBytes) {
    std::string file = ReadFileBytes(JoinPath(ExeDirectory(), L"VistrelHookU.dll"));
    const IMAGE_SECTION_HEADER* section = FindSection(file, ".VLHook_");
    ASSERT_NE(nullptr, section);
    DWORD wanted = IMAGE_SCN_MEM_SHARED | IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_WRITE;
    EXPECT_EQ(wanted, section->Characteristics & wanted);
    EXPECT_EQ(32u, section->Misc.VirtualSize);
    // The loader zero-fills past the raw data, so only the bytes stored in the file can be
    // compared.
    size_t stored = section->SizeOfRawData < 32 ? section->SizeOfRawData : 32;
    ASSERT_LE(section->PointerToRawData + stored, file.size());
    EXPECT_EQ(std::string(stored, '\0'), file.substr(section->PointerToRawData, stored));
}

TEST(HookLibraryFile, ExportsHaveTheirOrdinals) {
    HMODULE library = LoadLibraryW(L"VistrelHookU");
    ASSERT_NE(nullptr, library);
    struct {
        const char* name;
        WORD ordinal;
    } exports[] = {{"SetWatcherWindow", 3}, {"GetMessageDecoder", 6}, {"SetHooks", 7}};
    for (const auto& e : exports) {
        FARPROC byName = GetProcAddress(library, e.name);
        EXPECT_NE(nullptr, byName) << e.name;
        // MAKEINTRESOURCEA makes GetProcAddress look the export up by ordinal, so both lookups
        // must give one address.
        EXPECT_EQ(byName, GetProcAddress(library, MAKEINTRESOURCEA(e.ordinal))) << e.name;
    }
    FreeLibrary(library);
}

TEST(HookLibraryFile, SetHooksTwiceAndRemovingWithNothingInstalledSucceed) {
    TestWatcher watcher;
    ASSERT_TRUE(watcher.Start());
    EXPECT_TRUE(watcher.setHooks(watcher.Library(), TRUE));  // installs nothing more
    EXPECT_TRUE(watcher.setHooks(watcher.Library(), FALSE));
    EXPECT_TRUE(watcher.setHooks(watcher.Library(), FALSE));  // nothing installed
    EXPECT_TRUE(watcher.setHooks(watcher.Library(), TRUE));
    EXPECT_TRUE(watcher.setHooks(watcher.Library(), FALSE));
}

TEST(HookLibraryFile, DecoderServesTheWatchersOwnProcess) {
    TestWatcher watcher;
    ASSERT_TRUE(watcher.Start(false));
    CMessageDecoder* decoder = watcher.getMessageDecoder();
    ASSERT_NE(nullptr, decoder);
    // The decoder sends to the window of the watcher that asked for it.
    EXPECT_EQ(watcher.Window(), decoder->Destination());
    EXPECT_EQ(239, decoder->Generic().RowCount());
    const MessageTypeDecoder* button = decoder->DecoderForClass(L"BUTTON");
    ASSERT_NE(nullptr, button);
    const MessageEntry* row = button->FindRow(BM_CLICK);
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ(L"BM_CLICK", row->name);
}
