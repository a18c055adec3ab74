/*
 * Tests LoadOnce. Run performs the load only once until Reset. A load that throws still counts as
 * done and never blocks a later caller. A nested Run on the loading thread returns false instead
 * of waiting for itself. Wait::No returns false while another thread's load is still running.
 */
#include "LoadOnce.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {
// Runs a second load of `once` on another thread; true when that call came back
// within the bound (it must not wait for a load that ended by throwing).
bool SecondRunReturns(LoadOnce& once, int& loads) {
    // A manual-reset event stays signalled, so the wait below succeeds even if the thread finishes
    // first.
    HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread second([&] {
        once.Run([&] { ++loads; });
        SetEvent(finished);
    });
    // A bound of ten seconds turns a hang into a failure instead of a stuck test run.
    bool returned = WaitForSingleObject(finished, 10000) == WAIT_OBJECT_0;
    if (returned) {
        second.join();
    } else {
        second.detach();  // stuck for good; the test has failed
    }
    CloseHandle(finished);
    return returned;
}
}  // namespace

TEST(LoadOnce, RunsTheLoadOnceOnly) {
    LoadOnce once;
    int loads = 0;
    EXPECT_TRUE(once.Run([&] { ++loads; }));
    EXPECT_TRUE(once.Run([&] { ++loads; }));
    EXPECT_EQ(1, loads);
    EXPECT_TRUE(once.Reset());
    EXPECT_TRUE(once.Run([&] { ++loads; }));
    EXPECT_EQ(2, loads);
}

TEST(LoadOnce, ALoadThatThrowsAnythingEndsTheLoad) {
    struct Case {
        const char* name;
        void (*fail)();
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("broken file"); }},
        {"int", [] { throw 7; }},
        {"bad_alloc", [] { throw std::bad_alloc(); }},
    };
    for (const Case& c : cases) {
        LoadOnce once;
        // Run passes the exception on to its caller, and the load is still marked done.
        EXPECT_ANY_THROW(once.Run(c.fail)) << c.name;
        EXPECT_TRUE(once.Done()) << c.name;
        int loads = 0;
        EXPECT_TRUE(SecondRunReturns(once, loads)) << c.name;
        EXPECT_EQ(0, loads) << c.name;
    }
}

TEST(LoadOnce, TheLoadingThreadDoesNotWaitForItself) {
    LoadOnce once;
    bool innerDone = true;
    // The inner Run returns false at once instead of waiting for the load it is part of.
    once.Run([&] { innerDone = once.Run([] {}); });
    EXPECT_FALSE(innerDone);
    EXPECT_TRUE(once.Done());
}

TEST(LoadOnce, WithoutWaitingAnotherThreadGoesOnWhileTheLoadRuns) {
    LoadOnce once;
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread loader([&] {
        once.Run([&] {
            SetEvent(started);
            WaitForSingleObject(release, 10000);
        });
    });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started, 10000));
    // While the loader is held inside its load, a non-waiting Run returns false at once.
    EXPECT_FALSE(once.Run([] {}, LoadOnce::Wait::No));
    SetEvent(release);
    loader.join();
    EXPECT_TRUE(once.Run([] {}, LoadOnce::Wait::No));
    CloseHandle(started);
    CloseHandle(release);
}
