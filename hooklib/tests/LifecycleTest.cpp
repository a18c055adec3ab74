// The library's life in a process that keeps running: watchers that end
// without removing their hooks, a watcher window that is gone, loading and
// unloading again and again, and what the entry point may and may not do.
#include <cstring>
#include <regex>
#include "CMessageDecoder.h"
#include "CaptureSession.h"

using namespace testsupport;

namespace {
size_t CountMatches(const std::string& text, const std::regex& pattern) {
    return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                             std::sregex_iterator()));
}

std::string LinePattern(const std::string& pid, const std::string& text) {
    return "pid " + pid + " tid \\d+ " + text;
}

std::string HexNumber(unsigned value) {
    char text[16];
    snprintf(text, sizeof text, "%x", value);
    return text;
}

// A target process of its own folder (away from the library) with a log.
class LifecycleSession : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder(L"lifecycle");
        logPath_ = JoinPath(folder_, L"capture.log");
        CaptureSession::OpenLog(logPath_);
        std::wstring targetPath = JoinPath(folder_, L"CaptureTarget.exe");
        ASSERT_TRUE(CopyFileW(JoinPath(ExeDirectory(), L"CaptureTarget.exe").c_str(), targetPath.c_str(), FALSE));
        ASSERT_TRUE(target_.Start(targetPath, L"", folder_));
        ASSERT_EQ("ready", ReadLine());
        pid_ = Ask("pid");
    }

    void TearDown() override {
        if (target_.Running()) Ask("quit");
        target_.Wait(5000);
        DeleteFolderTree(folder_);
    }

    // The watcher's window must keep answering while the target works.
    std::string ReadLine(DWORD timeoutMs = 20000) {
        std::string line;
        PumpUntil([&] { return target_.ReadLine(line, 0); }, timeoutMs);
        return line;
    }

    std::string Ask(const std::string& command, DWORD timeoutMs = 20000) {
        target_.WriteLine(command);
        return ReadLine(timeoutMs);
    }

    std::string SendSize(HWND window, int width) {
        return Ask("send " + HexOf(window) + " 5 0 " + HexNumber(MAKELPARAM(width, 50)));
    }

    std::string Log() const { return ReadFileBytes(logPath_); }

    std::wstring folder_, logPath_;
    HelperProcess target_;
    std::string pid_;
};

// The four hook handles of the shared section, read from the library's image
// in this process (every copy on the desktop sees the same bytes).
std::vector<LONG> HookSlots(HMODULE library) {
    const BYTE* base = reinterpret_cast<const BYTE*>(library);
    const IMAGE_NT_HEADERS* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (memcmp(section->Name, ".VLHook_", IMAGE_SIZEOF_SHORT_NAME) != 0) continue;
        const volatile LONG* fields = reinterpret_cast<const volatile LONG*>(base + section->VirtualAddress);
        return {fields[4], fields[5], fields[6], fields[7]};
    }
    return {};
}

std::string StartHelper(HelperProcess& helper, const wchar_t* program) {
    if (!helper.Start(JoinPath(ExeDirectory(), program))) return "not started";
    std::string line;
    helper.ReadLine(line, 20000);
    return line;
}
}  // namespace

// A watcher killed with its hooks in leaves their handles in the shared slots
// while the target keeps the library mapped; the next watcher must install its
// own hooks rather than trust those. (Windows removes a killed process's hooks;
// Wine here keeps them running, so under Wine the next watcher would capture
// even on the old hooks, and the slots show whose hooks are in.)
TEST_F(LifecycleSession, NextWatcherCapturesAfterOneWasKilled) {
    HMODULE library = LoadLibraryW(VISTREL_HOOK_LIBRARY);  // to read the shared slots here
    ASSERT_NE(nullptr, library);
    HelperProcess killed;
    ASSERT_EQ("ready", StartHelper(killed, L"CaptureWatcher.exe"));
    HWND window = WindowFromHex(Ask("create Survivor"));
    EXPECT_EQ("ok", killed.Ask("watch " + HexOf(window)));
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_EQ("0", SendSize(window, 10));
    ASSERT_GE(std::stoul(killed.Ask("packets")), 2ul);  // the target runs the library

    std::vector<LONG> killedHooks = HookSlots(library);
    ASSERT_EQ(4u, killedHooks.size());
    killed.Kill();
    ASSERT_TRUE(killed.Wait(10000));
    EXPECT_EQ("1", Ask("module VistrelHookU.dll"));  // still mapped here

    TestWatcher next;
    ASSERT_TRUE(next.Start());
    std::vector<LONG> nextHooks = HookSlots(library);
    ASSERT_EQ(4u, nextHooks.size());
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_NE(0, nextHooks[slot]) << slot;
        EXPECT_NE(killedHooks[slot], nextHooks[slot]) << slot;  // the next watcher's own hooks
    }
    PostMessageW(window, next.addMessage, 0, 0);
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_EQ("0", SendSize(window, 20));
    EXPECT_EQ("pong", Ask("ping"));
    std::vector<const CapturedPacket*> packets = next.PacketsFor(window);
    ASSERT_GE(packets.size(), 2u) << Log();
    EXPECT_EQ(WM_SIZE, packets[packets.size() - 2]->fields.message);
    EXPECT_NE(std::string::npos, Log().find("installing afresh"));
    next.Stop();
    FreeLibrary(library);
}

// Hooks in, watcher window gone: each window event of the target would find
// the watcher invalid. The first one says so; the rest are quiet.
TEST_F(LifecycleSession, AGoneWatcherIsReportedOnce) {
    TestWatcher watcher;
    ASSERT_TRUE(watcher.Start());
    EXPECT_EQ("pong", Ask("ping"));
    ASSERT_TRUE(DestroyWindow(watcher.Window()));
    for (int i = 0; i < 5; ++i) {
        HWND window = WindowFromHex(Ask("create Event" + std::to_string(i)));
        EXPECT_EQ("ok", Ask("settext " + HexOf(window) + " Renamed"));
        EXPECT_EQ("ok", Ask("destroy " + HexOf(window)));
    }
    EXPECT_EQ("pong", Ask("ping"));
    std::string log = Log();
    EXPECT_EQ(1u, CountMatches(log, std::regex(LinePattern(pid_, "Window watcher is invalid")))) << log;
}

// Under the loader lock the entry point only counts the process in: the log
// component is bound and the first line written on the first call. Unloading
// writes its lines without waiting for the log file, even while another
// process holds it.
TEST_F(LifecycleSession, EntryPointBindsNothingAndWaitsForNothing) {
    ASSERT_EQ("0", Ask("module log.dll"));
    std::string library = Narrow(JoinPath(ExeDirectory(), L"VistrelHookU.dll"));
    ASSERT_EQ("ok", Ask("load " + library));
    EXPECT_EQ("0", Ask("module log.dll"));
    EXPECT_EQ(0u, CountMatches(Log(), std::regex(LinePattern(pid_, ".*")))) << Log();

    HANDLE appending = CreateMutexW(nullptr, FALSE, L"Local\\Vistrel-log-append");
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(appending, 10000));
    // Bound now, from a call of its own: the unload has a log to write to.
    HWND window = WindowFromHex(Ask("create Bound"));
    {
        TestWatcher watcher;
        ASSERT_TRUE(watcher.Start());
        EXPECT_EQ("ok", Ask("settext " + HexOf(window) + " Hooked"));
        EXPECT_EQ("1", Ask("module log.dll"));
    }
    EXPECT_EQ("ok", Ask("free VistrelHookU.dll"));
    ReleaseMutex(appending);
    CloseHandle(appending);
    std::string log = Log();
    EXPECT_EQ(1u, CountMatches(log, std::regex(LinePattern(pid_, "Attached to process")))) << log;
    EXPECT_LE(1u, CountMatches(log, std::regex(LinePattern(pid_, "Detached from process")))) << log;
}

// Each load builds the style and key tables in the target; each unload must
// free them, or a program that outlives many watchers grows with each. Wine
// never unloads a hook library that it loaded for a hook itself, so the target
// loads and frees the library, and sets and removes the hooks, by itself (its
// packets still go to this test's watcher window).
TEST_F(LifecycleSession, TwoHundredLoadsAndUnloadsLeaveTheTargetsMemoryFlat) {
    std::string library = Narrow(JoinPath(ExeDirectory(), L"VistrelHookU.dll"));
    HWND window = WindowFromHex(Ask("create Cycled"));
    TestWatcher watcher;
    ASSERT_TRUE(watcher.Start(false));
    std::string cycle = "cycle " + HexOf(window) + " " + HexOf(watcher.Window()) + " ";
    ASSERT_EQ("10", Ask(cycle + "10 " + library, 120000));
    unsigned long long afterTenth = std::stoull(Ask("committed"));
    ASSERT_EQ("190", Ask(cycle + "190 " + library, 600000));
    unsigned long long afterLast = std::stoull(Ask("committed"));
    // Each load bound the log component beside the library; each unload took it along.
    EXPECT_EQ("0", Ask("module log.dll"));
    size_t keys = 0;
    for (const CapturedPacket* packet : watcher.PacketsFor(window)) {
        keys += packet->fields.message == WM_KEYDOWN && !packet->fields.isReturn;
    }
    // The hooks ran in the target's own copy in (nearly) every cycle; a packet
    // may be given up when the machine is slow.
    EXPECT_GE(keys, 180u);
    long long growth = static_cast<long long>(afterLast) - static_cast<long long>(afterTenth);
    EXPECT_LE(growth, 64 * 1024) << "after the tenth " << afterTenth << ", after the last " << afterLast;
}

// A tooltip's traffic and messages the decoder does not know are written to
// the log once per message number, not once per message.
TEST_F(CaptureSession, TooltipAndUnknownMessagesAreLoggedOncePerNumber) {
    std::string pid = Ask("pid");
    HWND tooltip = testsupport::WindowFromHex(Ask("classed tooltips_class32 Tip"));
    HWND plain = CreateTargetWindow("Plain");
    Watch(tooltip);
    Watch(plain);
    // The tooltip's own messages, and low numbers that the generic table has no row for.
    const CMessageDecoder& decoder = *watcher_.getMessageDecoder();
    const MessageTypeDecoder* tooltipDecoder = decoder.DecoderForClass(L"tooltips_class32");
    ASSERT_NE(nullptr, tooltipDecoder);
    std::vector<UINT> tooltipNumbers, unknown;
    for (UINT number = WM_USER; number < WM_USER + 0x100; ++number) {
        if (tooltipDecoder->FindRow(number)) tooltipNumbers.push_back(number);
    }
    for (UINT number = 0x0100; number < WM_USER && unknown.size() < 20; ++number) {
        if (!decoder.Generic().FindRow(number)) unknown.push_back(number);
    }
    ASSERT_GE(tooltipNumbers.size(), 20u);
    ASSERT_EQ(20u, unknown.size());
    // Decoding writes the lines. The watcher window goes first, so that ten
    // thousand messages cost their decoding but never wait for the watcher.
    EXPECT_EQ("0", Send(plain, WM_NULL, 0, 0));
    ASSERT_GE(watcher_.PacketsFor(plain).size(), 2u);
    ASSERT_TRUE(DestroyWindow(watcher_.Window()));
    auto burst = [&](HWND window, unsigned total, const std::vector<UINT>& numbers) {
        std::string command = "mixed " + HexOf(window) + " " + std::to_string(total);
        for (UINT number : numbers) command += " " + HexNumber(number);
        return Ask(command, 120000);
    };
    EXPECT_EQ("ok", burst(tooltip, 10000, tooltipNumbers));
    EXPECT_EQ("ok", burst(plain, 1000, unknown));
    EXPECT_EQ("pong", Ask("ping"));

    std::string log = LogText();
    for (UINT number : tooltipNumbers) {
        std::regex line("pid " + pid + " tid \\d+ " + std::to_string(number) + "\r\n");
        EXPECT_EQ(1u, CountMatches(log, line)) << number;
    }
    for (UINT number : unknown) {
        char text[64];
        snprintf(text, sizeof text, "Unknown message 0x%08x sent to class", number);
        EXPECT_EQ(1u, CountMatches(log, std::regex("pid " + pid + " tid \\d+ " + text))) << text;
    }
}
