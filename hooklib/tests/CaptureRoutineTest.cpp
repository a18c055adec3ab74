// The capture routine in this process, with the shared state set by hand: the
// routine's own rules, without hooks.
#include <gtest/gtest.h>
#include "CaptureMessage.h"
#include "HookApi.h"
#include "SharedState.h"
#include "TestSupport.h"
#include "WatchTable.h"

using testsupport::TestWindow;

namespace {
// Runs CaptureMessage directly in this process against a real window, with the shared state forced
// for each test.
class CaptureRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        // Copy restored in TearDown, so the forced values do not outlive the test.
        saved_ = g_shared;
        // A nonzero active count; the inactive case below sets it to 0 and expects no watch.
        g_activeCount = 1;
        g_shared.addWatchMessage = static_cast<LONG>(RegisterWindowMessageW(ADD_WATCH_MESSAGE_NAME));
        g_shared.removeWatchMessage = static_cast<LONG>(RegisterWindowMessageW(REMOVE_WATCH_MESSAGE_NAME));
        g_shared.watcherWindow = 0;
        g_shared.watcherProcessId = static_cast<LONG>(GetCurrentProcessId() + 4);  // some other process
    }
    void TearDown() override {
        // Clears any watch a test left, so tests do not see each other's window in the table.
        Watches().Remove(window_);
        g_activeCount = 0;
        g_shared = saved_;
    }
    // Incoming and Processed differ only in the last two flags passed to CaptureMessage.
    void Incoming(UINT message) { CaptureMessage(window_, message, 0, 0, 0, false, true); }
    void Processed(UINT message) { CaptureMessage(window_, message, 0, 0, 0, true, false); }
    UINT Add() const { return static_cast<UINT>(g_shared.addWatchMessage); }
    UINT Remove() const { return static_cast<UINT>(g_shared.removeWatchMessage); }

    TestWindow window_{L"CaptureRoutineWindow"};
    SharedHookState saved_;
};
}  // namespace

TEST_F(CaptureRoutine, WatchMessagesAddAndRemove) {
    Incoming(Add());
    EXPECT_TRUE(Watches().Contains(window_));
    Incoming(WM_SIZE);
    EXPECT_TRUE(Watches().Contains(window_));
    Incoming(Remove());
    EXPECT_FALSE(Watches().Contains(window_));
    Incoming(Remove());  // not there: only a log line
    EXPECT_FALSE(Watches().Contains(window_));
}

TEST_F(CaptureRoutine, DestroyedWindowLeavesTheTableAfterNcDestroy) {
    Incoming(Add());
    // An incoming WM_NCDESTROY keeps the watch; removal waits for the processed WM_NCDESTROY.
    Incoming(WM_NCDESTROY);
    EXPECT_TRUE(Watches().Contains(window_));
    // A processed WM_DESTROY is not enough either.
    Processed(WM_DESTROY);
    EXPECT_TRUE(Watches().Contains(window_));
    Processed(WM_NCDESTROY);
    EXPECT_FALSE(Watches().Contains(window_));
}

TEST_F(CaptureRoutine, NothingIsWatchedInTheWatchersProcessOrWhileInactive) {
    struct {
        const char* what;
        LONG activeCount;
        bool watcherProcess;
    } cases[] = {{"watcher's own process", 1, true}, {"inactive library", 0, false}};
    for (const auto& c : cases) {
        g_activeCount = c.activeCount;
        // An offset of 0 makes the watcher's process this one; 4 keeps it some other process.
        g_shared.watcherProcessId = static_cast<LONG>(GetCurrentProcessId() + (c.watcherProcess ? 0 : 4));
        Incoming(Add());
        EXPECT_FALSE(Watches().Contains(window_)) << c.what;
    }
}
