// End to end over a real serial line: bytes written into the far end of a
// pty pair appear as typed text in another program's edit control, and hot
// keys send their strings out of the port.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "ComPort.h"
#include "ControlIds.h"
#include "SeriloHarness.h"
#include "TypedText.h"

using namespace testsupport;

namespace {

// The test script links COM5 and COM6 to the two ends of one line.
const int kFarEnd = 6;

typedef std::vector<std::pair<int, std::string>> ConfigChanges;  // line number (from 1), value

std::vector<std::string> RunningConfig(const ConfigChanges& changes) {
    std::vector<std::string> config = DefaultConfig();
    config[0] = "COM5";
    config[23] = "1";  // start redirection at once
    for (const auto& change : changes) config[change.first - 1] = change.second;
    return config;
}

class FocusEdit {
public:
    FocusEdit() {
        started_ = helper_.Start(JoinPath(ExeDirectory(), L"FocusEdit.exe"));
        std::string ready;
        started_ = started_ && helper_.ReadLine(ready, 10000) && ready == "ready";
    }
    ~FocusEdit() {
        helper_.Ask("quit", 2000);
        if (!helper_.Wait(3000)) helper_.Kill();
    }
    bool Started() const { return started_; }
    std::string Ask(const std::string& command) { return helper_.Ask(command, 10000); }
    // What was typed, once it equals expected or the time is up; then a
    // short quiet spell shows that nothing more follows.
    std::string WaitForText(const std::string& expected, DWORD timeoutMs) {
        PumpUntil([&] { return Ask("text") == expected; }, timeoutMs);
        PumpFor(600);
        return Ask("text");
    }

private:
    HelperProcess helper_;
    bool started_ = false;
};

// Running, hidden to the tray and back in its message loop.
bool WaitUntilRunning(const SeriloProcess& serilo) {
    return PumpUntil([&] {
        DWORD_PTR ignored = 0;
        return serilo.Enabled(IDC_STOP_REDIRECT) && !serilo.Enabled(IDC_START) && !IsWindowVisible(serilo.Main()) &&
               SendMessageTimeoutW(serilo.Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
    }, 15000);
}

struct TypingCase {
    const char* name;
    ConfigChanges config;
    std::vector<std::string> writes;  // written with a pause between them
    DWORD pauseMs;
    std::string typed;                // what the edit control receives
};

// Config lines: 7 CR to ENTER, 8 LF to ENTER, 9 end-of-line mode, 10/11 pre/post-amble,
// 12-14 search, 15-17 replace, 18/19 pre/post-amble on, 20-22 replacements on.
const TypingCase kTypingCases[] = {
    {"basic, CR to ENTER", {{7, "1"}}, {"12+3\r\n"}, 0, "12+3\r"},
    {"basic, LF to ENTER", {{8, "1"}}, {"ab\r\ncd"}, 0, "ab\rcd"},
    {"basic, special characters typed literally", {}, {"+^%~()[]{}x"}, 0, "+^%~()[]{}x"},
    {"basic, bytes above 127 and control characters dropped", {{7, "1"}}, {"a\xE9" "b\x80\x01\x1b" "c\r"}, 0,
     "abc\r"},
    {"CR frames with a pre-amble of named keys",
     {{7, "1"}, {10, "Scan:{ENTER}"}, {18, "1"}}, {"A\rB\rC"}, 0, "Scan:\rA\rScan:\rB\r"},
    {"LFD frames with a post-amble", {{8, "1"}, {9, "LFD"}, {11, "{TAB}x"}, {19, "1"}}, {"ab\n"}, 0, "ab\r\tx"},
    {"comma frames never type the comma", {{9, "{c}"}, {18, "1"}}, {"12,34,", "5"}, 300, "1234"},
    {"TAB frames", {{9, "TAB"}, {19, "1"}, {11, "!"}}, {"ab\tcd"}, 0, "ab\t!"},
    {"a delay gathers bursts into one frame", {{9, "DELAY 250mS"}, {10, "<("}, {11, ")>"}, {18, "1"}, {19, "1"}},
     {"ab", "cd"}, 80, "<(abcd)>"},
    {"three replacements with character codes",
     {{7, "1"}, {9, "DELAY 250mS"}, {12, "abc"}, {13, "{13}{10}"}, {14, "{27}"}, {15, "X"}, {16, "{ENTER}"},
      {17, "[esc]"}, {20, "1"}, {21, "1"}, {22, "1"}},
     {"1ABC2\r\n3\x1b" "4aBc"}, 0, "1X2\r3[esc]4X"},
};

// Serilo redirecting COM5, and the far end of its line open.
class SerialLine : public ::testing::Test {
protected:
    // Call through ASSERT_NO_FATAL_FAILURE; a second call starts afresh.
    void StartSerilo(const ConfigChanges& changes) {
        farEnd.reset();
        serilo.reset(new SeriloProcess(RunningConfig(changes)));
        ASSERT_TRUE(serilo->Start());
        ASSERT_TRUE(WaitUntilRunning(*serilo));
        farEnd.reset(new ComPort(kFarEnd));
        ASSERT_TRUE(farEnd->IsOpen());
    }

    std::unique_ptr<SeriloProcess> serilo;
    std::unique_ptr<ComPort> farEnd;
};

class SerialHotKeys : public SerialLine {};

// The same, with the focus helper's edit control taking what Serilo types.
class SerialTyping : public SerialLine {
protected:
    // Starts Serilo and focuses the edit control after `editCommand`: "clear"
    // empties it, "sink" has it count what it gets instead of keeping it.
    void StartTyping(const ConfigChanges& changes, const char* editCommand = "clear") {
        ASSERT_TRUE(edit.Started());
        ASSERT_NO_FATAL_FAILURE(StartSerilo(changes));
        ASSERT_EQ("ok", edit.Ask(editCommand));
        ASSERT_EQ("ok", edit.Ask("focus"));
    }

    FocusEdit edit;
};

TEST_F(SerialTyping, ReceivedBytesAreTypedIntoTheFocusedWindow) {
    for (const TypingCase& test : kTypingCases) {
        SCOPED_TRACE(test.name);
        ASSERT_NO_FATAL_FAILURE(StartTyping(test.config));
        for (size_t i = 0; i < test.writes.size(); ++i) {
            if (i) PumpFor(test.pauseMs);
            ASSERT_TRUE(farEnd->Write(test.writes[i]));
        }
        EXPECT_EQ(EscapeTyped(test.typed), edit.WaitForText(EscapeTyped(test.typed), 8000));
        EXPECT_TRUE(serilo->Close());
    }
}

TEST_F(SerialTyping, CapsLockKeepsTheReceivedCaseAndItsOwnState) {
    ASSERT_NO_FATAL_FAILURE(StartTyping({}));
    auto toggleCaps = [] {
        keybd_event(VK_CAPITAL, 0x3a, 0, 0);
        keybd_event(VK_CAPITAL, 0x3a, KEYEVENTF_KEYUP, 0);
        PumpFor(300);
    };
    // The state the focused program sees is the one that shapes what it gets.
    auto capsOn = [&] { return edit.Ask("caps") == "on"; };
    if (capsOn()) toggleCaps();
    for (bool caps : {true, false}) {
        SCOPED_TRACE(caps ? "Caps Lock on" : "Caps Lock off");
        if (capsOn() != caps) toggleCaps();
        ASSERT_EQ(caps, capsOn());
        ASSERT_EQ("ok", edit.Ask("clear"));
        ASSERT_TRUE(farEnd->Write("Ab1x"));
        EXPECT_EQ("Ab1x", edit.WaitForText("Ab1x", 8000));
        EXPECT_EQ(caps, capsOn());
    }
    EXPECT_TRUE(serilo->Close());
}

void PressKey(WORD vk, bool shift) {
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) key(VK_SHIFT, false);
    key(vk, false);
    key(vk, true);
    if (shift) key(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(SerialHotKeys, AHotKeySendsItsDecodedStringOutOfThePort) {
    // 25/26 hot keys, 27/28 their strings, 29/30 enabled.
    ASSERT_NO_FATAL_FAILURE(
        StartSerilo({{25, "Shift+F5"}, {26, "F2"}, {27, "AT{13}"}, {28, "{27}x{c}y{255}"}, {29, "1"}, {30, "1"}}));
    farEnd->Discard();
    PressKey(VK_F5, true);
    EXPECT_EQ(EscapeTyped(std::string("AT\r")), EscapeTyped(farEnd->Read(3, 5000)));
    PressKey(VK_F2, false);
    EXPECT_EQ(EscapeTyped(std::string("\x1bx,y\xff")), EscapeTyped(farEnd->Read(5, 5000)));
    PressKey(VK_F5, false);  // not a registered combination
    EXPECT_EQ("", farEnd->Read(1, 500));
    EXPECT_TRUE(serilo->Close());
}

// The far end holds the line with XOFF: the hot key's write gives up after
// its time-out, Serilo reports it as it reports port errors, and its windows
// answer all along. Once the far end lets go, the hot key goes out again.
TEST_F(SerialTyping, AHotKeyWriteTheFarEndHoldsBackTimesOutAndIsReported) {
    // 6 handshake, 25 hot key 1, 27 its string, 29 enabled.
    ASSERT_NO_FATAL_FAILURE(StartTyping({{6, "Xon/Xoff"}, {25, "F2"}, {27, "AT{13}"}, {29, "1"}}));
    // The line keeps its order: once "m" is typed, Serilo's end has taken the XOFF.
    ASSERT_TRUE(farEnd->Write("\x13m\r"));
    ASSERT_EQ("m", edit.WaitForText("m", 8000));

    PressKey(VK_F2, false);
    HWND box = nullptr;
    EXPECT_EQ("COM 5 did not take the hot key string in time. Check the handshake setting and that the device "
              "reads the port",
              serilo->WaitForMessageBox(L"Com Port control", 15000, &box));
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutW(serilo->Main(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored))
        << "the main window stopped answering";
    DismissMessageBox(box);

    ASSERT_TRUE(farEnd->Write("\x11"));  // XON
    farEnd->Discard();
    PressKey(VK_F2, false);
    EXPECT_EQ(EscapeTyped(std::string("AT\r")), EscapeTyped(farEnd->Read(3, 5000)));
    EXPECT_TRUE(serilo->Close());
}

// A break on the line (a line error) is passed over: what follows is typed.
// The pty pair shows no line errors to Wine, so the clearing itself is shown
// by SeriloPortRead in serilo_core_tests.
TEST_F(SerialTyping, BytesAfterABreakAreStillTyped) {
    ASSERT_NO_FATAL_FAILURE(StartTyping({}));
    ASSERT_TRUE(farEnd->Write("ab"));
    ASSERT_EQ("ab", edit.WaitForText("ab", 8000));
    ASSERT_TRUE(farEnd->SendBreak());
    ASSERT_TRUE(farEnd->Write("cd"));
    EXPECT_EQ("abcd", edit.WaitForText("abcd", 8000));
    EXPECT_TRUE(serilo->Close());
}

// Wine lets any number of handles onto a port, so the other program here is
// a second copy of Serilo, which keeps the port to itself on any system.
TEST(SerialPorts, APortInUseByAnotherProgramIsReportedAndSeriloStaysIdle) {
    SeriloProcess holder(RunningConfig({}));
    ASSERT_TRUE(holder.Start());
    ASSERT_TRUE(WaitUntilRunning(holder));
    SeriloProcess serilo(RunningConfig({}));
    ASSERT_TRUE(serilo.Start());
    HWND box = nullptr;
    EXPECT_EQ("COM 5 already open or not available. Shutdown any other program that is using this port first",
              serilo.WaitForMessageBox(L"Com Port control", 10000, &box));
    DismissMessageBox(box);
    EXPECT_TRUE(PumpUntil([&] { return serilo.Enabled(IDC_START); }, 5000));
    EXPECT_FALSE(serilo.Enabled(IDC_STOP_REDIRECT));
    EXPECT_TRUE(serilo.Close());
    EXPECT_TRUE(holder.Close());
}

TEST_F(SerialTyping, ABurstOfAHundredThousandBytesLosesNoCharacter) {
    ASSERT_NO_FATAL_FAILURE(StartTyping({}, "sink"));
    std::string burst;
    for (int i = 0; i < 100000; ++i) burst += static_cast<char>(' ' + (i * 7) % 95);
    DWORD start = GetTickCount();
    ASSERT_TRUE(farEnd->Write(burst));
    size_t count = 0, last = 0;
    DWORD lastProgress = GetTickCount();
    while (count < burst.size() && GetTickCount() - lastProgress < 20000) {
        PumpFor(250);
        count = std::stoul(edit.Ask("count"));
        if (count != last) lastProgress = GetTickCount();
        last = count;
    }
    DWORD elapsed = GetTickCount() - start;
    printf("typed %zu of %zu characters in %lu ms (%.0f characters a second)\n", count, burst.size(),
           static_cast<unsigned long>(elapsed), count * 1000.0 / (elapsed ? elapsed : 1));
    ASSERT_EQ(burst.size(), count);
    EXPECT_TRUE(edit.Ask("text") == EscapeTyped(burst));
    EXPECT_TRUE(serilo->Close());
}

}  // namespace
