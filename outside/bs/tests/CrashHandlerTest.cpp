/*
 * Runs FaultHelper.exe once per fault mode and checks what its crash callback printed. The checks
 * are one call, one reason, one register line, and a stack whose frames name the helper, and that
 * the process ended with a nonzero code instead of continuing. RunHelper collects the helper's
 * tagged output lines into a Report, and the tests assert on the counts and contents of its lists.
 */
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testsupport;

namespace {
struct Report {
    std::vector<std::string> callbacks, reasons, registers, stack, survived;
    DWORD exitCode = 0;
};

Report RunHelper(const std::string& mode) {
    Report report;
    HelperProcess helper;
    EXPECT_TRUE(helper.Start(JoinPath(ExeDirectory(), L"FaultHelper.exe"), Widen(mode)));
    std::string line;
    // Each line has the form "tag text": the first word selects the list, a line with no space
    // gets empty text, and a line with an unknown tag is dropped.
    while (helper.ReadLine(line, 20000)) {
        size_t space = line.find(' ');
        std::string tag = line.substr(0, space), text = space == std::string::npos ? "" : line.substr(space + 1);
        if (tag == "callback") report.callbacks.push_back(text);
        if (tag == "reason") report.reasons.push_back(text);
        if (tag == "registers") report.registers.push_back(text);
        if (tag == "stack") report.stack.push_back(text);
        if (tag == "survived") report.survived.push_back(text);
    }
    EXPECT_TRUE(helper.Wait(20000));
    report.exitCode = helper.ExitCode();
    return report;
}

size_t LinesNaming(const std::vector<std::string>& lines, const std::string& what) {
    size_t count = 0;
    // Counts the lines that contain the text anywhere; each bool adds 0 or 1.
    for (const std::string& line : lines) count += line.find(what) != std::string::npos;
    return count;
}

struct FaultCase {
    const char* mode;
    const char* reason;           // expected part of the fault reason
    size_t helperFramesAtLeast;   // stack lines that name FaultHelper.exe
    bool callbackFinishes;
};

// For null-write and divide, the reason must name both the exception code and a fault inside
// FaultHelper.exe itself.
const FaultCase kCases[] = {
    {"null-write", "EXCEPTION_ACCESS_VIOLATION (0xC0000005) in FaultHelper.exe+0x", 4, true},
    {"divide", "EXCEPTION_INT_DIVIDE_BY_ZERO (0xC0000094) in FaultHelper.exe+0x", 2, true},
    {"thread", "writing address 0x0", 3, true},
    // The callback fails itself: it is not called again and the process still ends.
    {"fault-in-callback", "EXCEPTION_ACCESS_VIOLATION", 4, false},
};
}  // namespace

TEST(CrashHandler, CallsTheCallbackOnceWithReasonRegistersAndStack) {
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.mode);
        Report report = RunHelper(c.mode);
        ASSERT_GE(report.callbacks.size(), 1u);
        EXPECT_EQ("called", report.callbacks[0]);
        // A callback that finishes prints "called" and then "done", which makes two lines. In
        // fault-in-callback the second fault comes before "done", which leaves one.
        EXPECT_EQ(c.callbackFinishes ? 2u : 1u, report.callbacks.size()) << "the callback ran more than once";
        ASSERT_EQ(1u, report.reasons.size());
        EXPECT_NE(std::string::npos, report.reasons[0].find(c.reason)) << report.reasons[0];
        ASSERT_EQ(1u, report.registers.size());
        EXPECT_NE(std::string::npos, report.registers[0].find("RIP=")) << report.registers[0];
        EXPECT_GE(LinesNaming(report.stack, "FaultHelper.exe+0x"), c.helperFramesAtLeast);
        ASSERT_FALSE(report.stack.empty());
        // kTraceEverything puts the frame number first, then the hex address.
        EXPECT_EQ(0u, report.stack[0].find("#00 0x")) << report.stack[0];
        // The "survived" line is printed only if execution returned from the fault into wmain.
        EXPECT_TRUE(report.survived.empty());
        EXPECT_NE(0u, report.exitCode);
    }
}

TEST(CrashHandler, RemovedCallbackIsNotCalled) {
    Report report = RunHelper("unregistered");
    EXPECT_TRUE(report.callbacks.empty());
    EXPECT_TRUE(report.survived.empty());
    EXPECT_NE(0u, report.exitCode);
}
