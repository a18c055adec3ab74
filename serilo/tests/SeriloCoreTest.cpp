// The pure parts of Serilo: the character-code notation, keystroke text,
// the translations, the framing of received characters and the reading of a
// port that reports line errors.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CodeNotation.h"
#include "HotKeyItem.h"
#include "KeystrokeText.h"
#include "PortRead.h"
#include "ReceivePipeline.h"
#include "Translation.h"

namespace {

// Every case is decoded in place, so the expected text is what process_special_characters leaves
// in the string.
TEST(SeriloCodeNotation, DecodesCharacterCodesAndLeavesTheRestAlone) {
    const struct {
        const char* text;
        std::string decoded;
    } cases[] = {
        {"AB{13}{10}", "AB\r\n"},
        {"x{65}y", "xAy"},
        {"{09}{008}", "\t\b"},
        {"{255}", "\xff"},
        {"{}", std::string(1, '\0')},        // an empty pair is code 0
        {"no groups", "no groups"},
        {"a}b{13}", "a}b\r"},                // a "}" before any "{" stands for itself
        {"}", "}"},
        {"{300}z", "z"},                     // beyond a character code: left out
        {"{99999999999999}z", "z"},
        {"open{13", "open{13"},
    };
    for (const auto& test : cases) {
        std::string text = test.text;
        process_special_characters(text);
        EXPECT_EQ(test.decoded, text) << test.text;
    }
}

// The count starts at 99, so both checks show it is set rather than added to; both results equal
// the number of "{" less the number of "}", e.g. "}{{" has 2 less 1.
TEST(SeriloCodeNotation, BracketCountAndEscaping) {
    int count = 99;
    test_brackets("{ENTER}}{", count);
    EXPECT_EQ(0, count);
    test_brackets("}{{", count);
    EXPECT_EQ(1, count);
    // EscapeAll wraps each of { } ^ + % ~ ( ) [ ] in braces and leaves letters alone.
    EXPECT_EQ("{{}x{}}{^}{+}{%}{~}{(}{)}{[}{]}", EscapeAll("{x}^+%~()[]"));
    // Unlike EscapeAll, a named key such as {ENTER} passes through while + and ( are still
    // escaped.
    EXPECT_EQ("{ENTER}{+}{(}", EscapeForOptionText("{ENTER}+("));
}

// Key names match without regard to case ({tab}, {f1}); a name that is unknown, beyond F16 or
// unclosed is typed character by character, and "~" alone gives key 13.
TEST(SeriloKeystrokeText, ParsesCharactersNamedKeysAndLiteralBraces) {
    const struct {
        const char* text;
        const char* expected;  // c:x for a character, k:vk for a key
    } cases[] = {
        {"a~", "c:a k:13"},
        {"{ENTER}{tab}{F16}{f1}", "k:13 k:9 k:127 k:112"},
        {"{+}{{}{}}{~}", "c:+ c:{ c:} c:~"},
        {"{PGDN}{pgup}{BS}{DEL}{ESC}", "k:34 k:33 k:8 k:46 k:27"},
        {"{NOSUCH}", "c:{ c:N c:O c:S c:U c:C c:H c:}"},  // unknown names are typed as written
        {"{F17}", "c:{ c:F c:1 c:7 c:}"},
        {"{ENTER", "c:{ c:E c:N c:T c:E c:R"},
        {"+^%()", "c:+ c:^ c:% c:( c:)"},
        {"}", "c:}"},
    };
    for (const auto& test : cases) {
        std::string described;
        for (const KeyStroke& stroke : ParseKeystrokeText(test.text)) {
            if (!described.empty()) described += ' ';
            // Each stroke becomes "c:" plus its character or "k:" plus its virtual key number,
            // joined by spaces.
            described += stroke.kind == KeyStroke::Character ? "c:" + std::string(1, stroke.character)
                                                             : "k:" + std::to_string(stroke.vk);
        }
        EXPECT_EQ(test.expected, described) << test.text;
    }
    // Letters inside a brace group are flipped too, so {ENTER} becomes {enter}; digits stay as
    // they are.
    EXPECT_EQ("aBc{enter}1", SwapAsciiLetterCase("AbC{ENTER}1"));
}

// Only the two line-end switches are set; every other option keeps its default.
TranslationOptions Options(bool cr, bool lf) {
    TranslationOptions options;
    options.crToEnter = cr;
    options.lfToEnter = lf;
    return options;
}

// CR and LF each become "~" only when their switch is on and are dropped otherwise; tab becomes
// {TAB}, while ESC, backspace, DEL and bytes above 127 are dropped.
TEST(SeriloTranslation, BasicTranslationEscapesTranslatesLineEndsAndFilters) {
    const struct {
        bool cr, lf;
        std::string received, keys;
    } cases[] = {
        {true, true, "12+3\r\n", "12{+}3~~"},
        {false, false, "12+3\r\n", "12{+}3"},
        {true, false, "a\nb\r", "ab~"},
        {false, true, "a\nb\r", "a~b"},
        {false, false, "~%{", "{~}{%}{{}"},
        {false, false, "a\tb\x1b\b\x7f\xe9" "c", "a{TAB}bc"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.keys, BasicTranslation(test.received, Options(test.cr, test.lf))) << test.received;
}

// Traced: "abc" matches "ABC" and "aBc" regardless of case and becomes "X{+}", the decoded CR LF
// becomes {ENTER}, ESC becomes "<esc>", the final CR becomes "~", and the postamble "(end)" is
// escaped to "{(}end{)}".
TEST(SeriloTranslation, AdvancedTransformationReplacesThenAddsPreAndPostAmble) {
    TranslationOptions options = Options(true, false);
    options.advancedActive = true;
    options.replacements[0] = {true, "abc", "X+"};
    options.replacements[1] = {true, "{13}{10}", "{ENTER}"};
    options.replacements[2] = {true, "{27}", "<esc>"};
    options.preambleEnabled = true;
    options.preamble = "Scan:{ENTER}";
    options.postambleEnabled = true;
    options.postamble = "(end)";
    EXPECT_EQ("Scan:{ENTER}1X{+}2{ENTER}3<esc>X{+}~{(}end{)}",
              AdvancedTransformation("1ABC2\r\n3\x1b" "aBc\r", options));
    options.preambleEnabled = options.postambleEnabled = false;
    // Switched off, nothing of the advanced options applies.
    options.advancedActive = false;
    // This replacement is enabled, yet "12" passes untouched because advancedActive is off.
    options.replacements[0] = {true, "1", "one"};
    EXPECT_EQ("12", AdvancedTransformation("12", options));
}

TEST(SeriloTranslation, ReplacementsDoNotOverlapAndEmptySearchesChangeNothing) {
    // Matches are taken left to right without overlap: "AA" consumes the first two of "aaa" and
    // the third stays.
    EXPECT_EQ("Xa", ReplaceNoCase("aaa", "AA", "X"));
    EXPECT_EQ("aa", ReplaceNoCase("a", "a", "aa"));  // the replacement is not searched again
    EXPECT_EQ("abc", ReplaceNoCase("abc", "", "X"));
    EXPECT_EQ("-b-", ReplaceNoCase("AbA", "a", "-"));
}

// Line-mode helper: CR becomes "~" and advanced handling is on, so endOfLineMode decides the
// framing.
TranslationOptions Advanced(const char* mode) {
    TranslationOptions options = Options(true, false);
    options.advancedActive = true;
    options.endOfLineMode = mode;
    return options;
}

// Only complete frames are typed; in "," mode the comma is dropped, in TAB and CR mode the end
// character is typed, and an unknown mode types everything at once.
TEST(SeriloPipeline, LineModesTypeEveryCompleteFrameOfARead) {
    const struct {
        const char* mode;
        std::vector<std::string> reads;
        std::string keys;       // typed at the tick after the last read
        std::string waiting;    // left in the receive buffer
    } cases[] = {
        {"CR", {"A\rB\r"}, "A~B~", ""},
        {"CR", {"A\rB\rC"}, "A~B~", "C"},
        {",", {"12,34,"}, "1234", ""},
        {",", {"1", "2,34", "5,"}, "12345", ""},
        {"LFD", {"ab", "c\nd"}, "abc", "d"},
        {"TAB", {"x\ty"}, "x{TAB}", "y"},
        {"CR", {"no end"}, "", "no end"},
        {"unknown mode", {"a\rb"}, "a~b", ""},
    };
    for (const auto& test : cases) {
        ReceivePipeline pipeline;
        // All reads are fed first, so a frame split over reads, e.g. "1" then "2,34", is joined
        // before the tick.
        for (const std::string& read : test.reads) pipeline.Receive(read, Advanced(test.mode));
        EXPECT_EQ(test.keys, pipeline.Tick(Advanced(test.mode))) << test.mode;
        // The unfinished tail after the last frame end stays in rx_received for the next read.
        EXPECT_EQ(test.waiting, pipeline.rx_received) << test.mode;
    }
}

TEST(SeriloPipeline, DelayModesRestartTheTimerAndTranslateTheWholeBurst) {
    TranslationOptions options = Advanced("DELAY 2 sec");
    options.preambleEnabled = options.postambleEnabled = true;
    options.preamble = "[";
    options.postamble = "]";
    ReceivePipeline pipeline;
    pipeline.Receive("ab", options);
    // Taken after the first read so the check below counts only the restart caused by the second
    // one.
    unsigned restarts = pipeline.timer.restarts;
    pipeline.Receive("c\r", options);
    EXPECT_EQ(2000u, pipeline.timer.intervalMs);
    EXPECT_EQ(restarts + 1, pipeline.timer.restarts);
    // The whole burst "abc\r" is translated as one frame, with preamble and postamble escaped to
    // "{[}" and "{]}".
    EXPECT_EQ("{[}abc~{]}", pipeline.Tick(options));
    EXPECT_FALSE(pipeline.timer.enabled);
    EXPECT_EQ("", pipeline.rx_received);
    EXPECT_EQ(5000u, DelayOfMode("DELAY 5 sec"));
    EXPECT_EQ(0u, DelayOfMode("CR"));
}

TEST(SeriloPipeline, BasicPathAndTimer) {
    TranslationOptions options = Options(false, false);
    ReceivePipeline pipeline;
    pipeline.timer.enabled = false;
    // An empty read must not start the timer.
    pipeline.Receive("", options);  // a read of nothing changes nothing
    EXPECT_FALSE(pipeline.timer.enabled);
    EXPECT_EQ("", pipeline.Tick(options));
    pipeline.Receive("1+", options);
    pipeline.Receive("2", options);
    EXPECT_TRUE(pipeline.timer.enabled);
    EXPECT_EQ("1{+}2", pipeline.Tick(options));
    EXPECT_FALSE(pipeline.timer.enabled);
    // The timer is forced on to show that a tick with nothing waiting does not stop it.
    pipeline.timer.enabled = true;
    EXPECT_EQ("", pipeline.Tick(options));
    EXPECT_TRUE(pipeline.timer.enabled);  // an empty tick leaves the timer running
}

TEST(SeriloHotKeyItems, KeyAndModifiersFromTheItem) {
    const struct {
        const char* item;
        int index;
        unsigned vk, modifiers;
    } cases[] = {
        {"F2", 0, VK_F2, 0},
        {"Alt+F2", 1, VK_F2, MOD_ALT},
        {"Shift+F5", 15, VK_F5, MOD_SHIFT},
        {"Ctrl+F11", 38, VK_F11, MOD_CONTROL},
    };
    for (const auto& test : cases) {
        // modifiers starts at 99 so a plain key such as F2 proves it is written as 0.
        unsigned vk = 0, modifiers = 99;
        ASSERT_TRUE(HotKeyFromItem(test.item, test.index, vk, modifiers)) << test.item;
        EXPECT_EQ(test.vk, vk) << test.item;
        EXPECT_EQ(test.modifiers, modifiers) << test.item;
    }
    unsigned vk = 0, modifiers = 0;
    EXPECT_FALSE(HotKeyFromItem("", -1, vk, modifiers));
}

// A port as the system keeps one with abort-on-error set: once a line error
// has come, every read fails until the errors are cleared.
struct FakeLine {
    // Each read takes the next entry; a "!" makes that read fail instead of delivering bytes.
    std::vector<std::string> arrivals;  // what each read finds; "!" stands for a line error
    size_t next = 0;
    // Line error bits not yet cleared; while nonzero every read fails.
    DWORD pending = 0;
    int clears = 0;
};
// Global because the fake functions have the ReadFile and ClearCommError signatures and get no
// context of their own.
FakeLine g_line;

BOOL WINAPI FakeRead(HANDLE, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED) {
    *got = 0;
    // A pending error blocks new arrivals, so no bytes are lost while errors wait to be cleared.
    if (!g_line.pending && g_line.next < g_line.arrivals.size()) {
        const std::string& arrival = g_line.arrivals[g_line.next++];
        // The read that meets "!" fails at once with both error bits pending.
        if (arrival == "!") g_line.pending = CE_BREAK | CE_FRAME;
        else *got = static_cast<DWORD>(arrival.copy(static_cast<char*>(buffer), size));
    }
    if (!g_line.pending) return TRUE;
    SetLastError(ERROR_OPERATION_ABORTED);
    return FALSE;
}

// Reports the pending bits and clears them, counting each call so the test can check how often
// clearing happened.
BOOL WINAPI FakeClearErrors(HANDLE, LPDWORD errors, LPCOMSTAT) {
    ++g_line.clears;
    *errors = g_line.pending;
    g_line.pending = 0;
    return TRUE;
}

// Traced: "ab" arrives, "!" fails, "cd" arrives, each of the two "!" fails in turn, then "ef";
// three failed reads, three clears, and the ORed bits give CE_BREAK | CE_FRAME.
TEST(SeriloPortRead, ALineErrorIsClearedAndLaterBytesStillArrive) {
    g_line = FakeLine();
    g_line.arrivals = {"ab", "!", "cd", "!", "!", "ef"};
    const PortFunctions fake = {FakeRead, FakeClearErrors};
    std::string received;
    DWORD seenErrors = 0;
    int failedReads = 0;
    // Twenty attempts bound the loop if reads stop delivering; it ends once all six bytes came.
    for (int attempt = 0; attempt < 20 && received.size() < 6; ++attempt) {
        char buffer[16];
        DWORD got = 0, lineErrors = 0;
        // got starts at 0 on every attempt, so a failed read appends nothing.
        if (!ReadArrived(fake, nullptr, buffer, sizeof buffer, got, lineErrors)) ++failedReads;
        received.append(buffer, got);
        seenErrors |= lineErrors;
    }
    EXPECT_EQ("abcdef", received);
    EXPECT_EQ(3, failedReads);
    EXPECT_EQ(3, g_line.clears);
    EXPECT_EQ(static_cast<DWORD>(CE_BREAK | CE_FRAME), seenErrors);
}

}  // namespace
