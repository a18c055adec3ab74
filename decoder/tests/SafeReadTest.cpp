#include <gtest/gtest.h>
#include <cstring>
#include "GuardedPages.h"
#include "FaultProofCopy.h"
#include "SafeRead.h"
#include <utility>

namespace {
ULONG_PTR At(const void* pointer) { return reinterpret_cast<ULONG_PTR>(pointer); }
}  // namespace

TEST(SafeRead, ReadsGoodMemoryAndReportsBadAddresses) {
    RECT source = {1, 2, 3, 4}, copy = {};
    EXPECT_TRUE(SafeReadValue(At(&source), copy));
    EXPECT_EQ(0, memcmp(&source, &copy, sizeof copy));

    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    ULONG_PTR bad[] = {0, 0x10, At(pages.Base() + 4096), At(pages.Base() + 4096 - 8), ULONG_PTR(-16)};
    for (ULONG_PTR address : bad) EXPECT_FALSE(SafeReadValue(address, copy)) << std::hex << address;
}

TEST(SafeRead, StringsStopAtTheirTerminatorOrAtUnreadableMemory) {
    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    WString text;

    wchar_t* ending = pages.TailOfFirstPage(6);
    memcpy(ending, L"hello", 6 * sizeof(wchar_t));  // terminator is the last readable unit
    EXPECT_TRUE(SafeReadWideString(At(ending), text));
    EXPECT_STREQ(L"hello", text.c_str());

    wchar_t* cut = pages.TailOfFirstPage(3);
    memcpy(cut, L"abc", 3 * sizeof(wchar_t));  // no terminator before the unreadable page
    EXPECT_TRUE(SafeReadWideString(At(cut), text));
    EXPECT_STREQ(L"abc", text.c_str());

    char* ansi = reinterpret_cast<char*>(pages.Base() + 4096 - 4);
    memcpy(ansi, "ansi", 4);
    EXPECT_TRUE(SafeReadAnsiString(At(ansi), text));
    EXPECT_STREQ(L"ansi", text.c_str());

    EXPECT_FALSE(SafeReadWideString(0, text));
    EXPECT_FALSE(SafeReadWideString(At(pages.Base() + 4096), text));
    EXPECT_TRUE(text.IsEmpty());

    const wchar_t longText[] = L"0123456789";
    EXPECT_TRUE(SafeReadWideString(At(longText), text, 4));
    EXPECT_STREQ(L"0123", text.c_str());
}

// The copy below the protection check: memory that goes away between the
// check and the copy, and a guard page, fail the read without a fault and
// leave the page as the program had it.
TEST(SafeRead, CopyOfFreedOrGuardedMemoryFailsAndKeepsTheGuard) {
    BYTE* freed = static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, freed);
    VirtualFree(freed, 0, MEM_RELEASE);
    BYTE copy[64];
    EXPECT_FALSE(FaultProofCopy(copy, freed, sizeof copy));

    BYTE* guarded =
        static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE | PAGE_GUARD));
    ASSERT_NE(nullptr, guarded);
    EXPECT_FALSE(FaultProofCopy(copy, guarded, sizeof copy));
    MEMORY_BASIC_INFORMATION region;
    ASSERT_TRUE(VirtualQuery(guarded, &region, sizeof region));
    EXPECT_TRUE(region.Protect & PAGE_GUARD);
    EXPECT_FALSE(SafeRead(At(guarded), copy, sizeof copy));
    VirtualFree(guarded, 0, MEM_RELEASE);

    // Half readable: the copy stops at the unreadable page.
    GuardedPages pages;
    EXPECT_FALSE(FaultProofCopy(copy, pages.Base() + 4096 - 32, sizeof copy));
    EXPECT_TRUE(FaultProofCopy(copy, pages.Base() + 4096 - 32, 32));
}

// A page read once is not asked about again; when it turns unreadable
// afterwards (guarded, then freed) the read fails without a fault, the guard
// stays, and the page is asked about again once it is readable.
TEST(SafeRead, RememberedPageThatTurnsUnreadableFailsTheRead) {
    auto* page = static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, page);
    memset(page, 0x5A, 4096);
    BYTE copy[64] = {};
    EXPECT_TRUE(SafeRead(At(page + 100), copy, sizeof copy));
    EXPECT_EQ(0x5A, copy[0]);

    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_READWRITE | PAGE_GUARD, &old));
    EXPECT_FALSE(SafeRead(At(page + 100), copy, sizeof copy));
    EXPECT_FALSE(SafeRead(At(page + 100), copy, sizeof copy));
    MEMORY_BASIC_INFORMATION region;
    ASSERT_TRUE(VirtualQuery(page, &region, sizeof region));
    EXPECT_TRUE(region.Protect & PAGE_GUARD);

    ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_READWRITE, &old));
    copy[0] = 0;
    EXPECT_TRUE(SafeRead(At(page + 100), copy, sizeof copy));
    EXPECT_EQ(0x5A, copy[0]);
    VirtualFree(page, 0, MEM_RELEASE);
    EXPECT_FALSE(SafeRead(At(page + 100), copy, sizeof copy));

    // The caller's own stack needs no question at all.
    const wchar_t onStack[] = {L's', L't', L'a', L'c', L'k', 0};
    WString text;
    EXPECT_TRUE(SafeReadWideString(At(onStack), text));
    EXPECT_STREQ(L"stack", text.c_str());
}

namespace {
// Commits, fills and decommits one page over and over until told to stop.
DWORD WINAPI FlipPage(void* context) {
    auto* args = static_cast<std::pair<BYTE*, volatile bool*>*>(context);
    while (!*args->second) {
        if (VirtualAlloc(args->first, 4096, MEM_COMMIT, PAGE_READWRITE)) memset(args->first, 0x5A, 4096);
        VirtualFree(args->first, 4096, MEM_DECOMMIT);
    }
    return 0;
}
}  // namespace

TEST(SafeRead, PageFreedByAnotherThreadWhileReadingNeverFaults) {
    BYTE* page = static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(nullptr, page);
    volatile bool stop = false;
    std::pair<BYTE*, volatile bool*> args(page, &stop);
    HANDLE flipper = CreateThread(nullptr, 0, FlipPage, &args, 0, nullptr);
    ASSERT_NE(nullptr, flipper);
    int read = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        BYTE copy[256];
        if (SafeRead(At(page + 128), copy, sizeof copy)) {
            ++read;
            EXPECT_TRUE(copy[0] == 0x5A || copy[0] == 0);  // filled, or just committed
        } else {
            ++refused;
        }
    }
    stop = true;
    WaitForSingleObject(flipper, INFINITE);
    CloseHandle(flipper);
    VirtualFree(page, 0, MEM_RELEASE);
    EXPECT_EQ(20000, read + refused);
    EXPECT_GT(refused, 0);
}
