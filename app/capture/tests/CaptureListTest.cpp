// Capture lists of watched windows: one list per window, taking records, and
// the add and remove messages reaching the window's own thread.
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "Watcher.h"
#include "WatcherMessages.h"

namespace {
// Counts of the watcher's add and remove messages that reached the test window; each WatchedWindow
// zeroes them.
UINT g_seenAdd = 0;
UINT g_seenRemove = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Registering a name again returns its existing id, so these match the ids the watcher uses.
    if (message == RegisterWindowMessageW(kAddWatchMessageName)) ++g_seenAdd;
    if (message == RegisterWindowMessageW(kRemoveWatchMessageName)) ++g_seenRemove;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct WatchedWindow {
    WatchedWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VistrelCaptureTestWindow";
        // In later tests the class already exists; the call then fails and the window uses the
        // existing class.
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                               nullptr);
        g_seenAdd = g_seenRemove = 0;
    }
    ~WatchedWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};
}  // namespace

class CaptureLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registers the watch messages; without the hook library the thread ends by itself.
        ASSERT_TRUE(StartWatcher(frame_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)));
    }
    static void TearDownTestSuite() {
        StopWatcher();
        DestroyWindow(frame_);
    }
    static HWND frame_;
};
HWND CaptureLists::frame_ = nullptr;

TEST_F(CaptureLists, AddWatchPostsTheAddMessageOnceForOneList) {
    WatchedWindow window;
    AddWatch(window.hwnd);
    // Adding the same window twice keeps one list and posts the add message once.
    AddWatch(window.hwnd);
    // The add message is posted, so messages are pumped before counting.
    testsupport::PumpFor(50);
    EXPECT_EQ(g_seenAdd, 1u);
    GrowableArray<MessageRecord*> taken;
    EXPECT_TRUE(TakeMessages(window.hwnd, taken));
    EXPECT_EQ(taken.GetSize(), 0u);
    RemoveWatch(window.hwnd);
}

TEST_F(CaptureLists, RemoveWatchSendsTheRemoveMessageAndForgetsTheList) {
    WatchedWindow window;
    AddWatch(window.hwnd);
    RemoveWatch(window.hwnd);
    // Counted with no pumping, so the remove message has reached the window before RemoveWatch
    // returns.
    EXPECT_EQ(g_seenRemove, 1u);
    GrowableArray<MessageRecord*> taken;
    EXPECT_FALSE(TakeMessages(window.hwnd, taken));
}

TEST_F(CaptureLists, TakeMessagesOfAnUnwatchedWindowFails) {
    WatchedWindow window;
    GrowableArray<MessageRecord*> taken;
    EXPECT_FALSE(TakeMessages(window.hwnd, taken));
    EXPECT_EQ(taken.GetSize(), 0u);
}

TEST(CaptureListMapTest, ListsAreKeptPerWindowAndFreedWithTheirRecords) {
    CaptureListMap map;
    // The lock is held around every map call for the whole test.
    CaptureLock hold(map);
    HWND first = reinterpret_cast<HWND>(0x10010);
    HWND second = reinterpret_cast<HWND>(0x20010);  // same bucket as the first
    EXPECT_TRUE(map.Add(first));
    EXPECT_TRUE(map.Add(second));
    EXPECT_FALSE(map.Add(first));
    // The record belongs to the first list and is freed when that list is removed.
    map.Find(first)->records.Add(new MessageRecord);
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_TRUE(map.Remove(first));
    EXPECT_EQ(map.Find(first), nullptr);
    EXPECT_NE(map.Find(second), nullptr);
    EXPECT_FALSE(map.Remove(first));
}
